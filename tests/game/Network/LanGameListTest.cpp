/*
 * Feeds the list of LAN games with made-up answers, end notices, service replies and times, and
 * checks both what it holds and what the menu is told. An entry is known by its sender's address
 * together with its session number, so most checks vary one of the two. Time is passed in as plain
 * seconds, which lets the expiry tests run without waiting. The fixture attaches a recording menu
 * before each test, and its list of calls shows the order of the notices.
 */
#include "Network/LanGameList.h"
#include "Network/MainMenuNetwork.h"
#include "Network/NetSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr uint32_t kHostA = 0x0A000005; // 10.0.0.5
constexpr uint32_t kHostB = 0x0A000009;

// The Join page's side: what it was told, by call and campaign name.
class GameListMenu final : public IMainMenuNetwork
{
public:
    void OnJoinFailed(int) override {}
    void OnHostLeft() override {}
    void ShowDownloadProgress(float, float) override {}
    void NumberGameEntry(const std::shared_ptr<SNetSession>& game) override { Note("new", *game); }
    void AddGameEntry(const std::shared_ptr<SNetSession>& game) override { Note("add", *game); }
    void OnGameInfo(const std::shared_ptr<SNetSession>& game) override { Note("info", *game); }
    void OnGameLost(const std::shared_ptr<SNetSession>& game) override { Note("lost", *game); }

    std::vector<std::string> m_Calls;

private:
    void Note(const char* what, const SNetSession& game)
    {
        // The inner brackets build a std::string first; adding the two character pointers directly
        // would not compile. A new game "Drift" is noted as "new Drift".
        m_Calls.push_back(what + (" " + game.m_CampaignName));
    }
};

SLanGameInfo Game(uint32_t sessionId, const std::string& campaign)
{
    SLanGameInfo info;
    info.m_SessionId = sessionId;
    info.m_Port = 11334;
    info.m_HostName = "host";
    info.m_CampaignName = campaign;
    info.m_Digest[0] = 0x5A;
    return info;
}

class LanGameListTest : public ::testing::Test
{
protected:
    void SetUp() override { m_List.SetMenu(&m_Menu); }

    // Declared before the list that is given its address, so the list is destroyed first and never
    // outlives its menu.
    GameListMenu m_Menu;
    LanGameList m_List;
};

TEST_F(LanGameListTest, AnAnswerBecomesOneEntryWithItsSendersAddress)
{
    ASSERT_TRUE(m_List.OnGameInfo(Game(4, "Drift"), kHostA, 100.0));
    ASSERT_TRUE(m_List.OnGameInfo(Game(4, "Drift"), kHostA, 101.0));
    EXPECT_EQ(m_List.GetCount(), 1u);
    const std::shared_ptr<SNetSession> game = m_List.Find(kHostA, 4);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_HostName, "host");
    EXPECT_EQ(game->m_CampaignName, "Drift");
    EXPECT_EQ(game->m_Port, 11334);
    EXPECT_EQ(game->m_Digest[0], 0x5A);
    EXPECT_EQ(game->m_Address, kHostA);
    // The expiry counts from the second answer at 101.0, not from the first at 100.0.
    EXPECT_EQ(game->m_ExpiresAt, 101.0 + LanGameList::kEntrySeconds);
    // The repeated answer is told as "info" on the known game; a second "new" would show the
    // player the same game twice.
    EXPECT_EQ(m_Menu.m_Calls, (std::vector<std::string>{"new Drift", "info Drift"}));
}

TEST_F(LanGameListTest, EntriesExpireUnlessRenewed)
{
    m_List.OnGameInfo(Game(1, "Old"), kHostA, 0.0);
    m_List.OnGameInfo(Game(2, "Renewed"), kHostB, 0.0);
    m_List.OnGameInfo(Game(2, "Renewed"), kHostB, 6.0);
    m_List.Age(LanGameList::kEntrySeconds - 0.5);
    EXPECT_EQ(m_List.GetCount(), 2u);
    // The first game was heard at 0.0, so it expires at exactly kEntrySeconds: the limit itself
    // already counts as expired. The other was renewed at 6.0 and lasts 6 seconds longer.
    m_List.Age(LanGameList::kEntrySeconds);
    EXPECT_EQ(m_List.Find(kHostA, 1), nullptr);
    EXPECT_NE(m_List.Find(kHostB, 2), nullptr);
    m_List.Age(6.0 + LanGameList::kEntrySeconds);
    EXPECT_EQ(m_List.GetCount(), 0u);
    EXPECT_EQ(m_Menu.m_Calls.back(), "lost Renewed");
}

TEST_F(LanGameListTest, AGameEndRemovesOnlyTheEntryOfItsSender)
{
    m_List.OnGameInfo(Game(7, "Drift"), kHostA, 0.0);
    m_List.OnGameEnd(7, kHostB); // another computer cannot end it
    // The right sender with an unknown session number removes nothing either; both parts of the
    // key must match.
    m_List.OnGameEnd(8, kHostA);
    EXPECT_EQ(m_List.GetCount(), 1u);
    m_List.OnGameEnd(7, kHostA);
    EXPECT_EQ(m_List.GetCount(), 0u);
    EXPECT_EQ(m_Menu.m_Calls.back(), "lost Drift");
}

TEST_F(LanGameListTest, TheServicesReplyExpiresTheSessionsItNames)
{
    // A reply names sessions as "!" and a number, up to "#" or the end of the text. In "!4!9#!5"
    // the 5 stands after the "#" and stays listed, and "4!9#" names nothing because it does not
    // start with "!". In "!x!4!-5!99999999999#" the letter, the negative number and the one too
    // large for 32 bits are passed over, so only 4 goes and the count is 1.
    const struct
    {
        const char* reply;
        size_t named;
        std::vector<uint32_t> left;
    } rows[] = {
        {"!4!9#", 2, {5}},
        {"!4!9#!5", 2, {5}},
        {"4!9#", 0, {4, 5, 9}},
        {"", 0, {4, 5, 9}},
        {"!", 0, {4, 5, 9}},
        {"!9", 1, {4, 5}},
        {"!x!4!-5!99999999999#", 1, {5, 9}},
        {"!#4!9", 0, {4, 5, 9}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.reply);
        // Each row gets its own list, so sessions ended by one reply are back for the next. It has
        // no menu attached, and expiring entries works without one.
        LanGameList list;
        for (const uint32_t session : {4u, 5u, 9u})
        {
            list.OnGameInfo(Game(session, "G"), kHostA, 0.0);
        }
        EXPECT_EQ(list.ApplyEndedReply(row.reply), row.named);
        std::vector<uint32_t> left;
        for (const uint32_t session : {4u, 5u, 9u})
        {
            if (list.Find(kHostA, session) != nullptr)
            {
                left.push_back(session);
            }
        }
        EXPECT_EQ(left, row.left);
    }
}

TEST_F(LanGameListTest, AFullListTakesNoMoreGames)
{
    // Fills the list with sessions 0 up to kMaxGames - 1 at one address, all different, so each
    // takes a place of its own.
    for (uint32_t session = 0; session < LanGameList::kMaxGames; ++session)
    {
        ASSERT_TRUE(m_List.OnGameInfo(Game(session, "G"), kHostA, 0.0));
    }
    EXPECT_FALSE(m_List.OnGameInfo(Game(1000, "G"), kHostB, 0.0));
    // Session 3 is among those listed, so this answer needs no new place and is accepted although
    // the list is full.
    EXPECT_TRUE(m_List.OnGameInfo(Game(3, "Renewed"), kHostA, 1.0)) << "a known game is still renewed";
    EXPECT_EQ(m_List.GetCount(), LanGameList::kMaxGames);
}

} // namespace

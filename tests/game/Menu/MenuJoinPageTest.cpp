/*
 * Checks how a typed address is read and how the join page lists found games, starts joins and
 * reports how they end. The address and outcome suites run one test body over a table whose rows
 * give the input and the expected result. The page tests build sessions by hand, pass them to the
 * page's network callbacks, and read back list labels, popups and the calls noted in m_Games. A
 * test that expects several notices closes each one before it causes the next.
 */
#include "GamePagesFixture.h"

#include "Menu/MainMenu/MenuJoinAddress.h"
#include "Network/NetSession.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// An empty address means the text must be refused. Otherwise both the address and the port have to
// match.
struct SAddressRow
{
    const char* name;
    const char* text;
    std::optional<SJoinAddress> address;
};

class JoinAddressTest : public testing::TestWithParam<SAddressRow>
{
};

TEST_P(JoinAddressTest, ReadsADottedQuadAndAnOptionalPortAndNothingElse)
{
    EXPECT_EQ(ParseJoinAddress(GetParam().text, 11334), GetParam().address);
}

// In network order the first part is the first byte in memory.
uint32_t NetworkOrder(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
{
    const unsigned char bytes[4] = {a, b, c, d};
    uint32_t address = 0;
    std::memcpy(&address, bytes, sizeof(address));
    return address;
}

// The rows sit on both sides of each limit: port 65535 is read, but 65536 and 0 are not, and a
// part of 256 is too big. In the last row the first part has the value 1 but nine digits, so a
// check of the value alone would let it through.
const SAddressRow kAddresses[] = {
    {"Plain", "192.168.1.20", SJoinAddress{NetworkOrder(192, 168, 1, 20), 11334}},
    {"WithPort", "10.0.0.1:2000", SJoinAddress{NetworkOrder(10, 0, 0, 1), 2000}},
    {"HighestPort", "1.2.3.4:65535", SJoinAddress{NetworkOrder(1, 2, 3, 4), 65535}},
    {"PortZero", "1.2.3.4:0", std::nullopt},
    {"PortTooHigh", "1.2.3.4:65536", std::nullopt},
    {"EmptyPort", "1.2.3.4:", std::nullopt},
    {"PartTooBig", "1.2.3.256", std::nullopt},
    {"ThreeParts", "1.2.3", std::nullopt},
    {"FiveParts", "1.2.3.4.5", std::nullopt},
    {"TrailingDot", "1.2.3.4.", std::nullopt},
    {"EmptyPart", "1..3.4", std::nullopt},
    {"Signed", "1.2.3.+4", std::nullopt},
    {"HostName", "example", std::nullopt},
    {"Empty", "", std::nullopt},
    {"Spaces", " 1.2.3.4", std::nullopt},
    {"LongNumber", "000000001.2.3.4", std::nullopt},
};
// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which is why the rows are named without spaces.
INSTANTIATE_TEST_SUITE_P(Texts, JoinAddressTest, testing::ValuesIn(kAddresses),
                         [](const testing::TestParamInfo<SAddressRow>& row) { return row.param.name; });

class MenuJoinPageTest : public GamePagesFixture
{
protected:
    // A game found on the local network (no origin), or elsewhere with the flags given.
    std::shared_ptr<SNetSession> Found(const std::string& name, size_t group)
    {
        auto game = std::make_shared<SNetSession>();
        game->m_CampaignName = name;
        // Any non-null pointer marks a game as found elsewhere, so the fixture's own address will
        // do. Group 3 is what remains: an origin with neither flag set.
        game->m_Origin = group == 0 ? nullptr : this;
        game->m_FirstFlag = group == 1 ? 1 : 0;
        game->m_SecondFlag = group == 2 ? 1 : 0;
        return game;
    }
    Corvath::CListBox& List() { return *Join().GetList(); }
};

TEST_F(MenuJoinPageTest, GamesAreListedByGroupThenInTheOrderFound)
{
    const auto b = Found("B", 3);
    const auto a = Found("A", 0);
    const auto c = Found("C", 0);
    // B goes in first although its group sorts last, so the list cannot simply follow the order of
    // arrival.
    for (const auto& game : {b, a, c})
    {
        Join().NumberGameEntry(game);
    }
    EXPECT_EQ(PlainLabels(List()), (std::vector<std::string>{"A", "C", "B"}));
    // The group fills the top two bits of the key and a number counted within the group fills the
    // rest. B is the first of group 3, so 3 << 30 gives 0xC0000000; C is the second of group 0,
    // which gives 1.
    EXPECT_EQ(b->m_OrderKey, 0xC0000000u);
    EXPECT_EQ(c->m_OrderKey, 1u);

    const auto d = Found("D", 1);
    const auto e = Found("E", 2);
    // E is entered before D, yet D must come out ahead because group 1 sorts before group 2.
    Join().NumberGameEntry(e);
    Join().NumberGameEntry(d);
    EXPECT_EQ(PlainLabels(List()), (std::vector<std::string>{"A", "C", "D", "E", "B"}));

    Join().OnGameLost(c);
    EXPECT_EQ(PlainLabels(List()), (std::vector<std::string>{"A", "D", "E", "B"}));
}

TEST_F(MenuJoinPageTest, AGroupThreeGameWhoseSecondFlagSetsMovesToGroupTwo)
{
    const auto b = Found("B", 3);
    const auto e = Found("E", 2);
    Join().NumberGameEntry(b);
    Join().NumberGameEntry(e);
    b->m_CampaignName = "B2";
    b->m_SecondFlag = 1;
    // The session was changed in place, so this call is what makes the page look at it again and
    // work out its group.
    Join().OnGameInfo(b);
    EXPECT_EQ(PlainLabels(List()), (std::vector<std::string>{"E", "B2"}));
    // E already holds number 0 in group 2, so B gets 2 << 30 plus 1 and lands behind it.
    EXPECT_EQ(b->m_OrderKey, 0x80000001u);

    // A change that keeps its group only renames the row.
    e->m_CampaignName = "E2";
    Join().OnGameInfo(e);
    EXPECT_EQ(PlainLabels(List()), (std::vector<std::string>{"E2", "B2"}));
    EXPECT_EQ(e->m_OrderKey, 0x80000000u);
}

TEST_F(MenuJoinPageTest, ADownloadPastItsEndShowsOneHundredPerCent)
{
    // A fraction of 1.5 is held at 100.0%. The speed 12.25 lies exactly between two one-decimal
    // values, and the expected text has it rounded to the even digit, 12.2.
    Join().ShowDownloadProgress(1.5f, 12.25f);
    ASSERT_TRUE(Popups().IsOpen(MENU_POPUP_PROGRESS));
    EXPECT_EQ(Message(MENU_POPUP_PROGRESS),
              "<0xFFAAAAAA>Downloading files... <0xFFFFFFFF>  100.0% done, 12.2 KB/s");
    Join().ShowDownloadProgress(0.25f, 3.0f);
    EXPECT_EQ(Plain(Message(MENU_POPUP_PROGRESS)), "Downloading files...   25.0% done, 3.0 KB/s");
    // Showing download progress is enough to count as a join under way; no game was chosen here.
    EXPECT_TRUE(Join().IsJoining());
}

struct SOutcomeRow
{
    const char* name;
    int code;
    const char* notice;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class JoinOutcomeTest : public GamePagesFixture, public testing::WithParamInterface<SOutcomeRow>
{
};

TEST_P(JoinOutcomeTest, AFailedJoinClosesTheProgressAndSaysWhy)
{
    m_Menu->ShowPage(PAGE_JOIN);
    // The progress puts a join under way, which OnJoinFailed needs before it will report anything.
    m_Menu->GetJoinPage().ShowDownloadProgress(0.5f, 1.0f);
    m_Menu->GetJoinPage().OnJoinFailed(GetParam().code);
    EXPECT_FALSE(Popups().IsOpen(MENU_POPUP_PROGRESS));
    EXPECT_EQ(Notice(), GetParam().notice);
    EXPECT_FALSE(m_Menu->GetJoinPage().IsJoining());
    // Without a join under way nothing more is said.
    if (Popups().IsOpen(MENU_POPUP_NOTICE))
    {
        // The notice has to go first, or the last check would find it still open. The row for code
        // 5 opens none, hence the condition.
        CloseNotice();
    }
    m_Menu->GetJoinPage().OnJoinFailed(GetParam().code);
    EXPECT_FALSE(Popups().AnyOpen());
}

// Code 1 has a text of its own and code 5 ends the join silently. The other codes are printed as
// numbers, with the sign kept.
const SOutcomeRow kOutcomes[] = {
    {"NoGame", 1, "Failed to locate game"},
    {"Cancelled", 5, ""},
    {"HostsCode", 3, "Join failed, code 3"},
    {"NegativeCode", -7, "Join failed, code -7"},
};
INSTANTIATE_TEST_SUITE_P(Codes, JoinOutcomeTest, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<SOutcomeRow>& row) { return row.param.name; });

TEST_F(MenuJoinPageTest, TheHostsAnswersAreEachTold)
{
    const std::vector<std::pair<void (CJoinPage::*)(), std::string>> answers{
        {&CJoinPage::ShowInvalidPassword, "Invalid password"},
        {&CJoinPage::ShowMissionInProgress, "Mission in progress, joining not allowed"},
        {&CJoinPage::OnHostLeft, "The game host has left!"},
    };
    m_Menu->ShowPage(PAGE_JOIN);
    for (const auto& [answer, notice] : answers)
    {
        SCOPED_TRACE(notice);
        (Join().*answer)();
        EXPECT_EQ(Notice(), notice);
        // A page shows one popup at a time, so a notice left open would keep the next answer from
        // being shown.
        CloseNotice();
    }
}

TEST_F(MenuJoinPageTest, ChoosingAGameJoinsItAndARefusalSaysFailedToConnect)
{
    m_Menu->ShowPage(PAGE_JOIN);
    Join().NumberGameEntry(Found("A", 0));
    ChooseRow(List(), 0);
    EXPECT_EQ(m_Games.calls, std::vector<std::string>{"join A"});
    // The page counts as joining as soon as the request is accepted, before any answer from the
    // host.
    EXPECT_TRUE(Join().IsJoining());
    EXPECT_EQ(Join().GetJoinedName(), "A");

    // With the request turned down, the page must also drop the joining state left by the first
    // choice.
    m_Games.acceptJoin = false;
    ChooseRow(List(), 0);
    EXPECT_FALSE(Join().IsJoining());
    EXPECT_EQ(Notice(), "Failed to connect");
}

TEST_F(MenuJoinPageTest, AnAddressIsStoredAndJoinedAndOneThatDoesNotParseIsToldAndNotJoined)
{
    m_Menu->ShowPage(PAGE_JOIN);
    m_Settings->config.m_PreviousJoin = "1.1.1.1";
    Click(Join().GetAddressButton());
    Answer(u"nowhere");
    EXPECT_EQ(Notice(), CJoinPage::kNotAnAddress);
    EXPECT_FALSE(Join().IsJoining());
    EXPECT_TRUE(m_Games.calls.empty());
    EXPECT_EQ(m_Settings->written.m_PreviousJoin, "nowhere");
    CloseNotice();

    Click(Join().GetAddressButton());
    Answer(u"1.0.0.0:80");
    // The call carries the address as a plain number whose value depends on the host's byte order,
    // so the expected text is built with NetworkOrder too.
    EXPECT_EQ(m_Games.calls,
              std::vector<std::string>{"join address " + std::to_string(NetworkOrder(1, 0, 0, 0)) + ":80"});
    EXPECT_TRUE(Join().IsJoining());
}

TEST_F(MenuJoinPageTest, WithoutNetworkPlayJoiningSaysSo)
{
    m_WithGames = false;
    // The changed flag reaches the page only through a newly built menu.
    Remake();
    m_Menu->ShowPage(PAGE_JOIN);
    Click(Join().GetAddressButton());
    Answer(u"1.2.3.4");
    EXPECT_EQ(Notice(), "Network play is not available yet.");
    EXPECT_FALSE(Join().IsJoining());
    // Both notices have the same text, so one left open would let the last check pass without a
    // second notice.
    CloseNotice();
    Join().NumberGameEntry(Found("A", 0));
    ChooseRow(List(), 0);
    EXPECT_EQ(Notice(), "Network play is not available yet.");
}

TEST_F(MenuJoinPageTest, AProtectedGamesPasswordIsAskedMaskedAndGoesToTheHost)
{
    m_Menu->ShowPage(PAGE_JOIN);
    Join().AskPassword();
    EXPECT_TRUE(Popups().Get(MENU_POPUP_TEXT_INPUT)->IsInputMasked());
    Answer(u"letmein");
    EXPECT_EQ(m_Games.calls, std::vector<std::string>{"password letmein"});
}

TEST_F(MenuJoinPageTest, TheJoinPageHearsTheNetworkAndSearchesOnlyWhileShown)
{
    // The page is attached as soon as the menu exists, before it is first shown.
    EXPECT_EQ(m_Games.attachedPage, &Join());
    Frames(2);
    m_Menu->ShowPage(PAGE_JOIN);
    Frames(2);
    m_Menu->ShowPage(PAGE_TITLE);
    Frames(2);
    // Two frames ran in each state but there is one entry for each, starting with false for the
    // time before the page was shown.
    EXPECT_EQ(m_Games.shownChanges, (std::vector<bool>{false, true, false}));
    Remake();
    EXPECT_EQ(m_Games.attachedPage, &Join()) << "the new menu's page";
    // Destroying the menu has to detach the page, or m_Games would keep a pointer to a page that
    // is gone.
    m_Menu.reset();
    EXPECT_EQ(m_Games.attachedPage, nullptr);
}

TEST_F(MenuJoinPageTest, CancellingTheProgressLateAbandonsTheJoin)
{
    m_Menu->ShowPage(PAGE_JOIN);
    Join().NumberGameEntry(Found("A", 0));
    ChooseRow(List(), 0);
    Join().ShowDownloadProgress(0.1f, 1.0f);
    // A cancel that comes very soon after a join began is ignored, so enough frames must pass
    // first for this one to count.
    Frames(30);
    Press(MENU_POPUP_PROGRESS, 0);
    EXPECT_EQ(m_Games.calls, (std::vector<std::string>{"join A", "disconnect"}));
    EXPECT_FALSE(Join().IsJoining());
    EXPECT_FALSE(Popups().AnyOpen());
}

} // namespace

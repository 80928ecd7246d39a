// The main menu's join over loopback: the Join page's calls drive a real client's network object into a
// real host's game, through its password, to the host's campaign, copied first when it is not here.
#include "../../engine/File/TempFolder.h"
#include "CampaignDownloadSupport.h"
#include "MemoryIoFile.h"
#include "RecordingJoinPage.h"
#include "VandekNetFixture.h"

#include "Core/CoreNetwork.h"
#include "Menu/MainMenu/MenuCoreGames.h"
#include "Network/NetCampaignInfo.h"
#include "Network/NetMessageId.h"
#include "Network/NetSession.h"

#include <arpa/inet.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Corvath::test::PatternBytes;

constexpr char kCampaign[] = "Drift.game";
// Relative to the working directory, which the fixture moves into its temporary folder, so copies
// never land in the source tree.
constexpr char kDownloaded[] = "Campaigns/Downloads/Drift.game";

// HostCampaign comes first, then Joiner, then a join through m_Games; the host's port and campaign
// must exist before a client can ask for them. The searches for a campaign are answered from
// m_Answers and recorded in m_JoinedCampaigns, while the page records the notices the player would
// see.
class MenuJoinTest : public VandekNetFixture
{
protected:
    // The host plays "Drift.game" from a pack on disk, protected by the password.
    void HostCampaign(const std::string& password, const VandekNet::SLanSettings& lan = {})
    {
        m_Host.m_Net.SetLanSettings(lan);
        ASSERT_TRUE(m_Host.m_Net.Init(""));
        m_Host.m_Net.SetHostPassword(password);
        m_Folder.WriteFile("Host/Drift.game", std::string(m_Content.begin(), m_Content.end()));
        ICoreNetwork& core = m_Host.m_Net;
        // The path on the host's disk differs from the bare file name in the session, which is the
        // one clients hear and save under. The digest below is taken from the same bytes that were
        // written to this file, so a whole copy matches it.
        core.OfferFile("Host/Drift.game");
        SNetSession session;
        session.m_CampaignName = "Drift";
        session.m_FileName = kCampaign;
        session.m_HostName = "Bridge";
        session.m_Digest = DigestOf(m_Content);
        core.BeginHosting(session);
        ASSERT_TRUE(m_Host.m_Net.IsHosting());
    }
    // The client's network object behind the menu's join, whose page is the recording one.
    SNetMachine& Joiner(const VandekNet::SLanSettings& lan = {})
    {
        // Each machine is held by pointer, so the returned reference and the one kept by m_Games
        // stay valid when the vector grows.
        m_Clients.push_back(std::make_unique<SNetMachine>());
        SNetMachine& client = *m_Clients.back();
        client.m_Net.SetLanSettings(lan);
        EXPECT_TRUE(client.m_Net.Init(""));
        client.m_Net.SetDownloadLimits(PatientLimits());
        // Three callbacks stand in for the rest of the menu: choosing an entry does nothing, the
        // search for a campaign records its question and answers from m_Answers, and leaving a
        // game is counted. The object works on the client's network object, so that is initialized
        // first.
        m_Games.emplace([](ICampaignEntry&, const SCampaignSaveEntry*) {}, client.m_Net,
                        [this](const std::string& name, const CampaignDigest& digest)
                        {
                            m_JoinedCampaigns.emplace_back(name, digest);
                            const size_t call = m_JoinedCampaigns.size() - 1;
                            // The first search takes m_Answers[0], the second m_Answers[1], and
                            // any beyond the list finds the campaign. With {false, true} the first
                            // search misses and the second succeeds; with no answers set, the
                            // first already succeeds.
                            return call < m_Answers.size() ? m_Answers[call] : true;
                        },
                        [this] { ++m_GamesLeft; });
        m_Games->AttachJoinPage(&m_Page);
        return client;
    }
    VandekNet& Client(size_t index) { return m_Clients.at(index)->m_Net; }
    // The address and the port are both passed in network byte order, hence the two conversions.
    void JoinByAddress() { m_Games->JoinAddress(htonl(INADDR_LOOPBACK), htons(HostPort())); }
    bool UpdateUntilCalled(const std::string& call)
    {
        // Counts the whole record, so a call made before the wait began satisfies it at once. It
        // suits the first occurrence of a notice, not a repeat.
        return UpdateUntil([&]
                           { return std::count(m_Page.m_Calls.begin(), m_Page.m_Calls.end(), call) > 0; });
    }
    bool UpdateUntilCampaignJoined(size_t joins)
    {
        return UpdateUntil(
            [&]
            {
                for (const std::unique_ptr<SNetMachine>& client : m_Clients)
                {
                    // Client time moves only by these steps during the wait, 0.01 for each check,
                    // and the clock is updated after the time it follows has moved.
                    client->m_Time.Advance(0.01);
                    client->m_Clock.Update();
                }
                // Counts searches, whether they found the campaign or not, so a join that copies
                // first needs 2.
                return m_JoinedCampaigns.size() >= joins;
            });
    }
    std::pair<std::string, CampaignDigest> TheHostsCampaign() const
    {
        return {kCampaign, DigestOf(m_Content)};
    }

    TempFolder m_Folder;
    // Must stay below m_Folder: its initializer uses the folder's root, and being destroyed first
    // it lets go of the directory before the folder goes.
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    const std::vector<uint8_t> m_Content = PatternBytes(10000);
    // Declared before m_Games, which keeps a pointer to it, so the page is still alive when
    // m_Games is destroyed.
    RecordingJoinPage m_Page;
    // Optional because it needs a client's network object, which exists only once Joiner has made
    // one.
    std::optional<CMenuCoreGames> m_Games;
    // What each search for the campaign finds, in order; found from then on.
    std::vector<bool> m_Answers;
    int m_GamesLeft = 0;
    // One entry for each search, in order, with the name and digest asked for; a search that found
    // nothing is recorded too.
    std::vector<std::pair<std::string, CampaignDigest>> m_JoinedCampaigns;
};

TEST_F(MenuJoinTest, ATypedAddressJoinsTheHostAndItsCampaignByNameAndDigest)
{
    HostCampaign("");
    Joiner();
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCampaignJoined(1));
    // A single search for the host's exact name and digest: the campaign was found at once, so
    // there is no second look after a copy.
    EXPECT_EQ(m_JoinedCampaigns, (std::vector{TheHostsCampaign()}));
    EXPECT_TRUE(m_Page.m_Calls.empty()) << "an open game asks for no password";
    EXPECT_FALSE(m_Page.m_LastFraction.has_value()) << "a campaign that is here is not copied";
    EXPECT_FALSE(std::filesystem::exists(kDownloaded));
    EXPECT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 1u);
}

// One typed password, whether it lets the player in, and the complete list of notices the page
// should have received, in order.
struct PasswordRow
{
    const char* name;
    const char* typed;
    bool joins;
    std::vector<std::string> calls;
};

class MenuJoinPasswordTest : public MenuJoinTest, public ::testing::WithParamInterface<PasswordRow>
{
};

// The first answer to a protected game's challenge is the empty password; its refusal asks the player,
// and the typed answer goes to a fresh challenge of a new connection.
TEST_P(MenuJoinPasswordTest, AProtectedGameAsksForItsPasswordAndJoinsOnlyWithTheRightOne)
{
    // The "wrong" row differs from the real password only in the case of its first letter, so it
    // also shows that case counts.
    const PasswordRow& row = GetParam();
    HostCampaign("crew");
    Joiner();
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCalled("password?"));
    m_Games->AnswerPassword(row.typed);
    if (row.joins)
    {
        ASSERT_TRUE(UpdateUntilCampaignJoined(1));
        EXPECT_EQ(m_JoinedCampaigns, (std::vector{TheHostsCampaign()}));
    }
    else
    {
        ASSERT_TRUE(UpdateUntilCalled("invalid password"));
        // The refused connection's end arrives too; it is no further notice.
        ASSERT_TRUE(UpdateUntil([&] { return Client(0).GetServerConnection() == nullptr; }));
        // One more round gives a late notice the chance to reach the page before the exact
        // comparison of its calls below.
        UpdateAll();
        EXPECT_TRUE(m_JoinedCampaigns.empty());
    }
    // Compares the whole record, so a second password question or a doubled failure notice fails
    // the test as well.
    EXPECT_EQ(m_Page.m_Calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MenuJoinPasswordTest,
    ::testing::Values(PasswordRow{"right", "crew", true, {"password?"}},
                      PasswordRow{"wrong", "Crew", false, {"password?", "failed 5", "invalid password"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuJoinTest, ACampaignThatIsNotHereIsCopiedIntoDownloadsAndThenJoined)
{
    HostCampaign("");
    Joiner();
    // The first search misses, which starts the copy; the second, made once the file is in the
    // downloads folder, finds it.
    m_Answers = {false, true};
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCampaignJoined(2));
    EXPECT_EQ(m_JoinedCampaigns, (std::vector{TheHostsCampaign(), TheHostsCampaign()}))
        << "looked for, then joined from the copy";
    EXPECT_EQ(ReadWholeFile(kDownloaded), m_Content);
    ASSERT_TRUE(m_Page.m_LastFraction.has_value());
    // The last progress reported is the full 1.0; the bar is not left short when the copy ends.
    EXPECT_EQ(*m_Page.m_LastFraction, 1.0f);
    EXPECT_TRUE(m_Page.m_Calls.empty());
}

TEST_F(MenuJoinTest, ACopyThatCannotBeJoinedEndsTheJoinAsAFailedDownload)
{
    HostCampaign("");
    Joiner();
    // Neither before nor after the copy does the search find the campaign.
    m_Answers = {false, false};
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCalled("failed 3"));
    // One search before the copy and one after it; a second miss ends the join and does not start
    // another copy.
    EXPECT_EQ(m_JoinedCampaigns.size(), 2u);
    EXPECT_EQ(ReadWholeFile(kDownloaded), m_Content) << "the copy itself was whole";
    EXPECT_EQ(Client(0).GetServerConnection(), nullptr) << "the join is over";
    EXPECT_EQ(m_Page.m_Calls, (std::vector<std::string>{"failed 3"}));
}

TEST_F(MenuJoinTest, AnAddressWhereNoGameListensFailsToLocateIt)
{
    HostCampaign("");
    // Read while the host is still up. JoinByAddress would ask for the port only after hosting had
    // stopped, so this test passes the saved one itself.
    const uint16_t port = HostPort();
    m_Host.m_Net.StopHosting();
    Joiner();
    m_Games->JoinAddress(htonl(INADDR_LOOPBACK), htons(port));
    ASSERT_TRUE(UpdateUntilCalled("failed 1"));
    EXPECT_TRUE(m_JoinedCampaigns.empty());
}

// A host on the loopback network answers the searching page; the found game is joined at its address.
TEST_F(MenuJoinTest, TheShownJoinPageSearchesAndAFoundGameIsJoinedAtItsAddress)
{
    VandekNet::SLanSettings lan;
    lan.m_Enabled = true;
    // Port 0 lets the system pick a free one, so parallel test runs do not collide. The number
    // actually taken is known only after the host's Init and is read back with GetLanPort below.
    lan.m_Port = 0;
    HostCampaign("", lan);
    // The same settings are reused for the client, now aimed at the host: the query goes to
    // loopback instead of a true broadcast. This address is in host byte order, unlike the one
    // given to JoinAddress.
    lan.m_BroadcastAddress = INADDR_LOOPBACK;
    lan.m_QueryPort = m_Host.m_Net.GetLanPort();
    Joiner(lan);
    EXPECT_FALSE(Client(0).GetLanBroadcaster().IsSearching()) << "no page shown, no search";
    m_Games->SetJoinPageShown(true);
    EXPECT_TRUE(Client(0).GetLanBroadcaster().IsSearching());
    ASSERT_TRUE(UpdateUntil([&] { return !m_Page.m_Games.empty(); }));
    ASSERT_EQ(m_Page.m_Games.size(), 1u);
    const SNetSession& found = *m_Page.m_Games[0];
    EXPECT_EQ(found.m_CampaignName, "Drift");
    EXPECT_EQ(found.m_Port, HostPort());

    ASSERT_TRUE(m_Games->JoinGame(found));
    ASSERT_TRUE(UpdateUntilCampaignJoined(1));
    EXPECT_EQ(m_JoinedCampaigns, (std::vector{TheHostsCampaign()}));
    // Joining ends the search while the page is still shown; hiding the page afterwards must not
    // start it again.
    EXPECT_FALSE(Client(0).GetLanBroadcaster().IsSearching()) << "a joined game searches no more";
    m_Games->SetJoinPageShown(false);
    EXPECT_FALSE(Client(0).GetLanBroadcaster().IsSearching());
}

TEST_F(MenuJoinTest, LeavingTheJoinPageStopsTheSearchAndADetachedMenuHearsNothing)
{
    HostCampaign("");
    Joiner();
    m_Games->SetJoinPageShown(true);
    EXPECT_TRUE(Client(0).GetLanBroadcaster().IsSearching());
    m_Games->SetJoinPageShown(false);
    EXPECT_FALSE(Client(0).GetLanBroadcaster().IsSearching());
    // A page that went after another took its place leaves the other attached.
    RecordingJoinPage other;
    m_Games->AttachJoinPage(&other);
    m_Games->SetJoinPageShown(true);
    // Detaching is ignored unless the given page is the attached one. Without that rule, a page
    // closing late would cut off its successor and stop its search.
    m_Games->DetachJoinPage(&m_Page);
    EXPECT_TRUE(Client(0).GetLanBroadcaster().IsSearching()) << "the other page still searches";
    // The second page is a local that dies before m_Games does, so it has to be detached before
    // the test returns.
    m_Games->DetachJoinPage(&other);
    EXPECT_FALSE(Client(0).GetLanBroadcaster().IsSearching()) << "the page is gone";
}

TEST_F(MenuJoinTest, AHostThatLeavesAJoinedGameEndsItHereAndIsTold)
{
    HostCampaign("");
    Joiner();
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCampaignJoined(1));
    // The client may get as far as its campaign before the host counts it as joined. Stopping
    // earlier could leave the host with nobody to tell.
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == 1; }));
    m_Host.m_Net.StopHosting();
    ASSERT_TRUE(UpdateUntilCalled("host left"));
    EXPECT_EQ(m_GamesLeft, 1) << "the joined game ends here";
    // Only the one notice: the end of the connection is not reported as a failed join on top of
    // it.
    EXPECT_EQ(m_Page.m_Calls, (std::vector<std::string>{"host left"}));
}

TEST_F(MenuJoinTest, AHostLostBeforeItsCampaignWasJoinedEndsOnlyTheJoin)
{
    HostCampaign("crew");
    Joiner();
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCalled("password?"));
    // The host goes away while the player is still typing. The answer needs a new connection,
    // which finds nobody, so the join ends with the same failure as an address where no game
    // listens.
    m_Host.m_Net.StopHosting();
    m_Games->AnswerPassword("crew");
    ASSERT_TRUE(UpdateUntilCalled("failed 1"));
    EXPECT_EQ(m_GamesLeft, 0) << "no game was joined";
}

// Sends a payload under the id from the host to every joined client, as a hostile host would.
void SendFromHost(VandekNet& host, uint16_t id, const std::vector<uint8_t>& payload)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, payload.size() + 8);
    packet->WriteBytes(payload);
    host.Send(packet);
}

TEST_F(MenuJoinTest, TheHostsCampaignIsTakenOncePerJoinAndOnlyWhenWellFormed)
{
    HostCampaign("");
    Joiner();
    JoinByAddress();
    ASSERT_TRUE(UpdateUntilCampaignJoined(1));
    // The client's own record of its connection to the host. Its violation count is how this test
    // sees that a message was refused, since the page is told nothing.
    const VandekConnection* const host = Client(0).GetConnectionData(*Client(0).GetServerConnection());
    ASSERT_NE(host, nullptr);
    const std::string unsafe = "../Drift.game";
    std::vector<uint8_t> bad(unsafe.begin(), unsafe.end());
    // The payload has the proper form, a name ended by a NUL and a digest of full size, so the
    // path in the name is the only reason to refuse it.
    bad.push_back(0);
    bad.resize(bad.size() + kCampaignDigestSize, 0x11);
    SendFromHost(m_Host.m_Net, SRV_CAMPAIGN_INFO, bad);
    ASSERT_TRUE(UpdateUntil([&] { return host->m_Violations == 1; })) << "an unsafe name is refused";

    Corvath::NetPacket again;
    WriteCampaignInfo(again, SNetCampaignInfo{"Other.game", {}});
    const auto bytes = again.GetBytes();
    // Well formed but for another campaign, and sent twice: neither may start a search nor count
    // as a violation. The count therefore goes from 1 to 2 through the last bad message alone.
    SendFromHost(m_Host.m_Net, SRV_CAMPAIGN_INFO, {bytes.begin(), bytes.end()});
    SendFromHost(m_Host.m_Net, SRV_CAMPAIGN_INFO, {bytes.begin(), bytes.end()});
    // One connection delivers in order: once a bad one sent after both is refused, both were handled.
    SendFromHost(m_Host.m_Net, SRV_CAMPAIGN_INFO, bad);
    ASSERT_TRUE(UpdateUntil([&] { return host->m_Violations == 2; }));
    EXPECT_EQ(m_JoinedCampaigns, (std::vector{TheHostsCampaign()})) << "a joined game's campaign stays";
}

} // namespace

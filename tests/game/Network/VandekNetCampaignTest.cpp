// A campaign played over the network: its players in the slots, its mission started by the host or asked
// for by the client that controls it, and its players gone with their computer.

#include "CampaignDoubles.h"
#include "Network/NetMessageId.h"
#include "VandekNetFixture.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace CampaignTesting;

namespace
{

// Gives the mission something to point at; the tests compare missions by id and never by this
// name.
struct SMissionEntryStub final : IMissionEntry
{
    std::string GetName() const override { return "Mission"; }
};

// One machine's campaign: the campaign doubles' world with the machine's network object as its network;
// a mission start goes to the network object as the core's would.
struct SNetCampaign : SCampaignFixture
{
    // The campaign gets the network interface when it is built, so its joins and starts go through
    // m_Net from then on. CampaignLoaded comes last, once the level has its mission: on a client
    // this is also what lets the host mark the connection as loaded.
    SNetCampaign(VandekNet& net) : m_Net(net)
    {
        SGameSetup setup = m_Game.Setup();
        setup.m_ScreenWidth = 1024;
        setup.m_ScreenHeight = 768;
        SCampaignServices services;
        services.m_MakeHub = [this](CCampaign&) { return std::make_unique<CRecordingHub>(m_Journal); };
        services.m_Network = net.GetCampaignNetwork();
        services.m_Players = &m_Players;
        services.m_Sounds = &m_Sounds;
        services.m_Components = &m_Definitions;
        services.m_Host = &m_Host;
        // Journals first and then hands the start to the network object, which is how a start at
        // the host reaches the clients. The text must stay the same as the one StartEntry builds,
        // or Started finds nothing.
        services.m_StartMission = [this](ICampaignMissions&, const IMissionEntry&, const int32_t levelId,
                                         const int32_t missionId, SCampaignLevelMission&)
        {
            m_Journal.push_back("start mission " + std::to_string(levelId) + " " + std::to_string(missionId));
            m_Net.LoadMission(levelId, missionId);
        };
        m_Campaign = std::make_unique<CCampaign>(setup, std::move(services));
        m_Campaign->New();
        m_Campaign->Initialize();
        m_Mission = m_Campaign->GetStartLevel()->AddMission();
        m_Mission->m_Mission = &m_Entry;
        m_Net.CampaignLoaded(*m_Campaign);
    }
    // Reads the journal, which is not cleared, so it stays true after the first start.
    bool Started() const
    {
        return std::find(m_Journal.begin(), m_Journal.end(), StartEntry()) != m_Journal.end();
    }
    // Uses this machine's own level and mission ids. A client therefore counts as started only if
    // the ids that came from the host match those of its own campaign.
    std::string StartEntry() const
    {
        return "start mission " + std::to_string(m_Campaign->GetStartLevel()->m_Id) + " " +
               std::to_string(m_Mission->m_Id);
    }
    uint32_t LevelId() const { return m_Campaign->GetStartLevel()->m_Id; }

    VandekNet& m_Net;
    // Declared before the campaign because a mission in it points here; the campaign is destroyed
    // first.
    SMissionEntryStub m_Entry;
    std::unique_ptr<CCampaign> m_Campaign;
    // Belongs to the start level, so it is valid only as long as m_Campaign.
    SCampaignLevelMission* m_Mission = nullptr;
};

class VandekNetCampaignTest : public VandekNetFixture
{
protected:
    // Each client joins before it gets a campaign, and the host's campaign is made last, when both
    // clients are already connected.
    void SetUp() override
    {
        StartHost();
        for (int i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(JoinAndWait(AddClient()));
            m_ClientCampaigns.push_back(std::make_unique<SNetCampaign>(m_Clients.back()->m_Net));
        }
        m_HostCampaign = std::make_unique<SNetCampaign>(m_Host.m_Net);
    }
    // Client 0 asks for a player; both campaigns file it in the slot the host gives.
    ICampaignMember& JoinClientPlayer()
    {
        m_ClientCampaigns[0]->m_Campaign->JoinPlayer(&m_Record);
        EXPECT_TRUE(UpdateUntil([&] { return ClientCampaign(0).GetPlayer(0) != nullptr; }));
        CFakeSlotRecord hostRecord;
        m_HostCampaign->m_Campaign->AddPlayer(0, hostRecord);
        return *m_HostCampaign->m_Campaign->GetPlayer(0);
    }
    // The network objects forget the campaigns before the campaigns go, as leaving the campaign state does.
    void TearDown() override
    {
        m_Host.m_Net.StopHosting();
        for (const auto& client : m_Clients)
        {
            client->m_Net.Disconnect();
        }
    }
    CCampaign& ClientCampaign(int i) { return *m_ClientCampaigns[static_cast<size_t>(i)]->m_Campaign; }

    CFakeSlotRecord m_Record;
    // The campaigns hold references to network objects of the base fixture. As members of the
    // derived class they are destroyed before those.
    std::unique_ptr<SNetCampaign> m_HostCampaign;
    std::vector<std::unique_ptr<SNetCampaign>> m_ClientCampaigns;
};

TEST_F(VandekNetCampaignTest, EveryClientsLoadedCampaignIsReportedToTheHost)
{
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            const std::vector<const VandekConnection*> joined = m_Host.m_Net.GetJoinedConnections();
            return std::all_of(joined.begin(), joined.end(),
                               [](const VandekConnection* c) { return c->m_Loaded; });
        }));
    EXPECT_EQ(m_Host.m_Net.GetCampaign(), m_HostCampaign->m_Campaign.get());
}

TEST_F(VandekNetCampaignTest, AHostPlayerIsAnnouncedToEveryClientAndIsLocalOnlyAtTheHost)
{
    CFakeSlotRecord record;
    // At the host JoinPlayer gives the slot at once, 0 for the first player, while a client has to
    // wait for the host's answer.
    ASSERT_EQ(m_HostCampaign->m_Campaign->JoinPlayer(&record), 0);
    ASSERT_TRUE(UpdateUntil(
        [&]
        { return m_Clients[0]->m_Net.GetSlot(0).m_Present && m_Clients[1]->m_Net.GetSlot(0).m_Present; }));
    EXPECT_TRUE(m_Host.m_Net.GetSlot(0).m_Local);
    // A null owner marks a player of the host itself and not of a connection.
    EXPECT_EQ(m_Host.m_Net.GetSlot(0).m_Owner, nullptr);
    for (const auto& client : m_Clients)
    {
        EXPECT_FALSE(client->m_Net.GetSlot(0).m_Local);
    }
    m_HostCampaign->m_Campaign->RemovePlayer(0);
    EXPECT_TRUE(UpdateUntil(
        [&]
        { return !m_Clients[0]->m_Net.GetSlot(0).m_Present && !m_Clients[1]->m_Net.GetSlot(0).m_Present; }));
}

TEST_F(VandekNetCampaignTest, TheHostsMissionStartStartsItInEveryClientsCampaign)
{
    CFakeSlotRecord record;
    m_HostCampaign->m_Campaign->JoinPlayer(&record);
    m_HostCampaign->m_Campaign->StartMission(*m_HostCampaign->m_Mission);
    // The host's start runs its own hook, whose LoadMission makes the clients load; each client's
    // campaign then journals the same start.
    ASSERT_TRUE(
        UpdateUntil([&] { return m_ClientCampaigns[0]->Started() && m_ClientCampaigns[1]->Started(); }));
    EXPECT_TRUE(m_Host.m_Net.IsLoading());
    for (const auto& client : m_Clients)
    {
        EXPECT_TRUE(client->m_Net.IsLoading());
    }
}

// One mission request as the host sees it. It is granted only when the client's player controls
// and the level is the host's current one; each refused row breaks just one of the two.
struct SRequestRow
{
    const char* m_Name;
    bool m_ClientControls;
    bool m_OtherLevel;
    bool m_Starts;
};

// A class of its own, so that the plain tests of the base run once and not per row.
class VandekNetCampaignRequestTest : public VandekNetCampaignTest,
                                     public ::testing::WithParamInterface<SRequestRow>
{
};

TEST_P(VandekNetCampaignRequestTest, OnlyTheClientOfTheControllingPlayerStartsAMissionAtTheHost)
{
    const SRequestRow& row = GetParam();
    ICampaignMember& remote = JoinClientPlayer();
    CFakeSlotRecord hostRecord;
    // The host has a player in slot 1 in every row, so the rows differ only in who controls.
    m_HostCampaign->m_Campaign->AddPlayer(1, hostRecord);
    ICampaignMember& controlling = row.m_ClientControls ? remote : *m_HostCampaign->m_Campaign->GetPlayer(1);
    m_HostCampaign->m_Campaign->SetControllingPlayer(&controlling);

    // Built by hand, level id first and mission id second, so that the host gets the request even
    // when the client's own campaign would not have sent it. The decision under test is the host's
    // alone.
    Corvath::NetPacketRef request = Corvath::PacketOps::NewPacket(CLI_REQUEST_GAME_START, 16);
    // One more than the start level's id names a level other than the one the host's campaign
    // stands on.
    request->WriteUint32(m_HostCampaign->LevelId() + (row.m_OtherLevel ? 1 : 0));
    request->WriteUint32(m_HostCampaign->m_Mission->m_Id);
    m_Clients[0]->m_Net.Send(request);
    // Client 0's next player request follows; once it is answered the host has read the mission request.
    m_Clients[0]->m_Net.AddPlayer();
    ASSERT_TRUE(UpdateUntil([&] { return m_Clients[0]->m_Net.GetOpenRequestCount() == 0; }));
    // Two rows expect that nothing happened, which would also hold before the request arrived; the
    // wait above gives these checks their meaning.
    EXPECT_EQ(m_HostCampaign->Started(), row.m_Starts);
    EXPECT_EQ(m_Host.m_Net.IsLoading(), row.m_Starts);
}

INSTANTIATE_TEST_SUITE_P(Requests, VandekNetCampaignRequestTest,
                         ::testing::Values(SRequestRow{"ClientPlayerControls", true, false, true},
                                           SRequestRow{"HostPlayerControls", false, false, false},
                                           SRequestRow{"LevelTheCursorIsNotOn", true, true, false}),
                         [](const ::testing::TestParamInfo<SRequestRow>& info) { return info.param.m_Name; });

// The controlling player is set on both machines: the client needs it to send the request at all,
// and the host needs it to accept the request.
TEST_F(VandekNetCampaignTest, TheControllingClientsOwnStartAsksTheHostWhichStartsEveryone)
{
    ICampaignMember& remote = JoinClientPlayer();
    m_HostCampaign->m_Campaign->SetControllingPlayer(&remote);
    ClientCampaign(0).SetControllingPlayer(ClientCampaign(0).GetPlayer(0));
    ClientCampaign(0).StartMission(*m_ClientCampaigns[0]->m_Mission);
    ASSERT_TRUE(UpdateUntil([&] { return m_HostCampaign->Started() && m_ClientCampaigns[1]->Started(); }));
    // The client that asked is judged by its network object, which loads with everyone else once
    // the host has started.
    EXPECT_TRUE(UpdateUntil([&] { return m_Clients[0]->m_Net.IsLoading(); }));
}

TEST_F(VandekNetCampaignTest, ADroppedClientsPlayersLeaveTheHostsCampaign)
{
    JoinClientPlayer();
    ASSERT_NE(m_HostCampaign->m_Campaign->GetPlayer(0), nullptr);
    m_Clients[0]->m_Net.Disconnect();
    ASSERT_TRUE(UpdateUntil([&] { return m_HostCampaign->m_Campaign->GetPlayer(0) == nullptr; }));
    // The host passes the loss on: the client that stayed sees the slot empty too.
    EXPECT_TRUE(UpdateUntil([&] { return !m_Clients[1]->m_Net.GetSlot(0).m_Present; }));
    EXPECT_FALSE(m_Host.m_Net.GetSlot(0).m_Present);
}

// Searches again from one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    {
        ++count;
    }
    return count;
}

TEST_F(VandekNetCampaignTest, TheControllingPlayerGoesOutOncePerChangeAndAgainWhileAJoinersFramesRun)
{
    // The resends for the fixture's joins are over.
    for (int i = 0; i < VandekNet::kControllerResendFrames; ++i)
    {
        m_Host.m_Net.Update();
    }
    CCampaign& campaign = *m_HostCampaign->m_Campaign;
    CFakeSlotRecord first;
    CFakeSlotRecord second;
    CFakeSlotRecord marker;
    ASSERT_EQ(campaign.JoinPlayer(&first), 0);
    ASSERT_EQ(campaign.JoinPlayer(&second), 1);
    // All machines run in this process and write to one log, so the packets processed by the
    // clients add up in it.
    const std::string changes = LoggedBy(
        [&]
        {
            for (int i = 0; i < 3; ++i)
            {
                m_Host.m_Net.SetControllingPlayer(campaign.GetPlayer(0));
            }
            m_Host.m_Net.SetControllingPlayer(campaign.GetPlayer(1));
            m_Host.m_Net.SetControllingPlayer(nullptr);
            m_Host.m_Net.SendCursorMove(3);
            m_Host.m_Net.SendCursorMove(3);
            // The marker's slot comes after them on every connection.
            campaign.JoinPlayer(&marker);
            // Packets on a connection arrive in order, so once the marker's slot is there each
            // client has processed everything sent before it.
            UpdateUntil(
                [&] {
                    return m_Clients[0]->m_Net.GetSlot(2).m_Present &&
                           m_Clients[1]->m_Net.GetSlot(2).m_Present;
                });
        });
    // Five calls lead to two packets for each of two clients, so naming player 0 again sends
    // nothing.
    EXPECT_EQ(Occurrences(changes, "Processing packet 49 (SRV_SET_CONTROLLER)"), 2u * 2u) << changes;
    // Cursor moves are not filtered: the same value sent twice arrives twice at both clients.
    EXPECT_EQ(Occurrences(changes, "Processing packet 46 (MSG_CAMPAIGN_MOVEMENT)"), 2u * 2u) << changes;

    SNetMachine& late = AddClient();
    Join(late);
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().size() == 3; }));
    // Only the late client runs from here, so that the host's resend frames stay as its join set them, and
    // its marker slot is in before the sends.
    ASSERT_TRUE(Eventually(
        [&]
        {
            late.m_Net.Update();
            return late.m_Net.GetServerJoinState() == kJoinJoined && late.m_Net.GetSlot(2).m_Present;
        }));
    const std::string resent = LoggedBy(
        [&]
        {
            // The same player is named twice and both calls go out to three clients, six packets
            // in all. Without resend frames the second call would be dropped and at most three
            // would arrive.
            m_Host.m_Net.SetControllingPlayer(campaign.GetPlayer(1));
            m_Host.m_Net.SetControllingPlayer(campaign.GetPlayer(1));
            // Taking the marker's slot away ends this batch as adding it ended the first: when it
            // is gone everywhere, the controller packets are in.
            campaign.RemovePlayer(2);
            UpdateUntil(
                [&]
                {
                    return !late.m_Net.GetSlot(2).m_Present && !m_Clients[0]->m_Net.GetSlot(2).m_Present &&
                           !m_Clients[1]->m_Net.GetSlot(2).m_Present;
                });
        });
    EXPECT_EQ(Occurrences(resent, "Processing packet 49 (SRV_SET_CONTROLLER)"), 2u * 3u) << resent;
}

} // namespace

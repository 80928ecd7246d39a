// The network object as the core makes and drives it: the configuration's password and ban list, the
// router's forwarding while hosting, and the mission start through the core's operations.

#include "Input/GameController.h"
#include "Network/NetSession.h"
#include "StubGateway.h"
#include "Vandek/GameConfig.h"
#include "VandekNetFixture.h"

#include <arpa/inet.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A host made as the core makes it, from a configuration, and clients that join it.
class VandekNetCoreTest : public VandekNetFixture
{
protected:
    // Only builds the host. The password and ban list may still change afterwards, because
    // BeginHosting reads them, and the listen port is not known before that call either.
    void MakeCoreHost()
    {
        m_Core = VandekNet::CreateForCore(m_CoreClock, m_Config);
        ASSERT_NE(m_Core, nullptr);
        m_Core->SetMainMenu(&m_CoreMenu);
        // The emulated router answers at once; no test asks the real network for one.
        MapThrough(m_Gateway);
        m_Session.m_Port = 0; // any free port
        m_Session.m_CampaignName = "Drift Nebula";
    }
    // Takes effect for the next BeginHosting, so it has to come first. A test may call it again
    // after MakeCoreHost to put another router in place.
    void MapThrough(const platform::net::test::StubGateway& gateway)
    {
        platform::net::PortMapper::Options mapping = VandekNet::RouterMapping();
        mapping.m_RootDescriptionUrl = gateway.RootDescriptionUrl();
        mapping.m_MapForLoopback = true; // the emulated router is on this machine
        m_Core->SetPortMapping(mapping);
    }
    // Starts the join and returns without waiting; Settled must follow before the result is read.
    // The host must be listening, since the port is asked from it.
    SNetMachine& JoinCore(const std::string& password)
    {
        SNetMachine& client = AddClient(password);
        client.m_Net.Join(Corvath::test::LoopbackAddress(m_Core->GetListenPort()));
        return client;
    }
    // The core's network object is not one of the base fixture's machines, so UpdateAll does not
    // reach it.
    void UpdateEverything()
    {
        m_Core->Update();
        UpdateAll();
    }
    // The client's join has ended one way or the other.
    bool Settled(SNetMachine& client)
    {
        return Eventually(
            [&]
            {
                UpdateEverything();
                return client.m_Net.GetServerJoinState() == kJoinJoined || !client.m_Menu.Calls().empty();
            });
    }

    platform::net::test::StubGateway m_Gateway;
    SteppedTimeSource m_CoreTime;
    Corvath::SystemClock m_CoreClock{m_CoreTime};
    FakeMainMenu m_CoreMenu;
    SGameConfig m_Config;
    SNetSession m_Session;
    // Declared last and so destroyed first, while the clock, the configuration, the menu and the
    // router it was given still exist.
    std::unique_ptr<VandekNet> m_Core;
};

TEST_F(VandekNetCoreTest, HostingReadsThePasswordAndTheBanListOfTheConfigurationWhenItStarts)
{
    struct SRow
    {
        const char* m_Name;
        std::string m_Password;
        std::string m_BanList;
        std::string m_Typed;
        bool m_Joins;
    };
    const SRow rows[] = {
        {"the configured password", "secret", "", "secret", true},
        {"another password", "secret", "", "guess", false},
        {"no password", "", "", "", true},
        {"a banned loopback peer", "", "127.0.0.1", "", false},
        {"another address banned", "", "10.1.2.3", "", true},
    };
    MakeCoreHost();
    // One host serves all the rows. Each row changes the configuration between two hostings, which
    // would have no effect if the values were read only when the host was made.
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Config.m_Password = row.m_Password;
        m_Config.m_BanList = row.m_BanList;
        m_Core->BeginHosting(m_Session);
        ASSERT_TRUE(m_Core->IsHosting());
        SNetMachine& client = JoinCore(row.m_Typed);
        ASSERT_TRUE(Settled(client));
        EXPECT_EQ(client.m_Net.GetServerJoinState() == kJoinJoined, row.m_Joins);
        // The client leaves and hosting stops before the next row, so that BeginHosting starts
        // afresh with the new password and ban list.
        client.m_Net.Disconnect();
        m_Core->StopHosting();
        UpdateEverything();
    }
}

TEST_F(VandekNetCoreTest, TheRouterForwardsTheHostedPortUntilHostingStops)
{
    MakeCoreHost();

    m_Core->BeginHosting(m_Session);
    // Nothing is updated during this wait: the port mapper gets on with its requests by itself,
    // and the test only reads its counter. The count is 1 after the mapping is added and 2 after
    // it is deleted.
    ASSERT_TRUE(Eventually([&] { return m_Core->GetPortMapper()->GetCompleted() == 1; }));
    // Read while the host still listens, to compare with both of the router's actions later.
    const std::string port = std::to_string(m_Core->GetListenPort());
    m_Core->StopHosting();
    ASSERT_TRUE(Eventually([&] { return m_Core->GetPortMapper()->GetCompleted() == 2; }));

    const std::vector<platform::net::test::StubGateway::Action> actions = m_Gateway.Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].m_Name, "AddPortMapping");
    const std::map<std::string, std::string>& added = actions[0].m_Arguments;
    EXPECT_EQ(added.at("NewExternalPort"), port);
    // The router forwards to the same number it opens outside, so one port serves for both.
    EXPECT_EQ(added.at("NewInternalPort"), port);
    EXPECT_EQ(added.at("NewProtocol"), "TCP");
    EXPECT_EQ(added.at("NewEnabled"), "1");
    EXPECT_EQ(added.at("NewPortMappingDescription"), "QuarnTessel");
    EXPECT_EQ(actions[1].m_Name, "DeletePortMapping");
    EXPECT_EQ(actions[1].m_Arguments.at("NewExternalPort"), port);
}

TEST_F(VandekNetCoreTest, ARouterThatDoesNotAnswerHoldsUpNeitherHostingNorTheJoin)
{
    platform::net::test::StubGateway silent;
    silent.Hold(true);
    MakeCoreHost();
    // Replaces the answering router set by MakeCoreHost, before hosting starts.
    MapThrough(silent);

    m_Core->BeginHosting(m_Session);
    SNetMachine& client = JoinCore("");
    ASSERT_TRUE(Settled(client));
    EXPECT_EQ(client.m_Net.GetServerJoinState(), kJoinJoined);
    // Read before the router is let go; a count of 0 shows that the join finished while the
    // mapping was still open.
    EXPECT_EQ(m_Core->GetPortMapper()->GetCompleted(), 0u) << "the router is still silent";
    silent.Hold(false);
}

// Walks one mission through its states in the order the core uses: load, loaded, all ready, start,
// leave. Every step that crosses the network is followed by updates of all machines until its
// effect shows.
TEST_F(VandekNetCoreTest, TheCoresMissionStepsLoadReadyAndStartEveryMachine)
{
    MakeCoreHost();
    m_Core->BeginHosting(m_Session);
    std::vector<SNetMachine*> clients;
    for (int i = 0; i < 2; ++i)
    {
        clients.push_back(&JoinCore(""));
        ASSERT_TRUE(Settled(*clients.back()));
    }
    m_Core->LoadMission(3, 0x30002);
    ASSERT_TRUE(Eventually(
        [&]
        {
            UpdateEverything();
            return clients[0]->m_Net.IsLoading() && clients[1]->m_Net.IsLoading();
        }));
    // The host's own report is not enough; it is ready only when both clients have reported too.
    m_Core->MissionLoaded();
    EXPECT_FALSE(m_Core->AreAllPlayersReady()) << "the clients are still loading";
    for (SNetMachine* client : clients)
    {
        client->m_Net.MissionLoaded();
    }
    ASSERT_TRUE(Eventually(
        [&]
        {
            UpdateEverything();
            return m_Core->AreAllPlayersReady();
        }));
    // Moves the core's clock on before the start, so that the start time has a value other than 0
    // to compare.
    m_CoreTime.Advance(2.5);
    m_CoreClock.Update();
    m_Core->SendStart();
    // A client learns that everyone is ready from the host's start, not from the other client.
    ASSERT_TRUE(Eventually(
        [&]
        {
            UpdateEverything();
            return clients[0]->m_Net.AreAllPlayersReady() && clients[1]->m_Net.AreAllPlayersReady();
        }));
    for (SNetMachine* client : clients)
    {
        EXPECT_TRUE(client->m_Net.IsInGame());
        // The start time is the host's, carried to the clients, and not a reading of their own
        // clocks.
        EXPECT_EQ(client->m_Net.GetStartTime(), m_Core->GetStartTime());
        EXPECT_FALSE(client->m_Net.IsAuthority()) << "a client of a running game";
    }
    EXPECT_TRUE(m_Core->IsAuthority());
    EXPECT_NE(m_Core->GetStartTime(), 0u);

    m_Core->LeaveMission();
    // At the host the leave takes effect within the call, without an update; the clients need
    // theirs to hear of it.
    EXPECT_FALSE(m_Core->IsInGame());
    EXPECT_FALSE(m_Core->IsLoading());
    // The next mission's load follows the leave on the same connection.
    const std::string logged = LoggedBy(
        [&]
        {
            // Each client leaves with the host's word.
            EXPECT_TRUE(Eventually(
                [&]
                {
                    UpdateEverything();
                    return !clients[0]->m_Net.IsInGame() && !clients[1]->m_Net.IsInGame();
                }));
            // Called only after both clients are out, so the loading state awaited next belongs to
            // the new mission.
            m_Core->LoadMission(3, 0x30003);
            Eventually(
                [&]
                {
                    UpdateEverything();
                    return clients[0]->m_Net.IsLoading();
                });
        });
    EXPECT_NE(logged.find("Processing packet 92 (SRV_OUT_OF_MISSION)"), std::string::npos) << logged;
}

TEST_F(VandekNetCoreTest, OnlyTheHostAsksClientsToLoadAClientWithoutTheControllingPlayerAsksNothing)
{
    MakeCoreHost();
    m_Core->BeginHosting(m_Session);
    SNetMachine& client = JoinCore("");
    ASSERT_TRUE(Settled(client));
    const std::string logged = LoggedBy(
        [&]
        {
            // The client has no controlling player, so this call sends no request and does not
            // start loading on its own machine either.
            client.m_Net.LoadMission(1, 0x10001);
            // A player request follows on the same connection: once it is in, the host has read all.
            client.m_Net.AddPlayer();
            Eventually(
                [&]
                {
                    UpdateEverything();
                    return m_Core->GetSlot(0).m_Present;
                });
        });
    ASSERT_TRUE(m_Core->GetSlot(0).m_Present);
    // Looks for the bare message name, so any log line that mentions the request fails the test.
    EXPECT_EQ(logged.find("CLI_REQUEST_GAME_START"), std::string::npos) << logged;
    EXPECT_FALSE(m_Core->IsLoading());
    EXPECT_FALSE(client.m_Net.IsLoading());
}

TEST_F(VandekNetCoreTest, ASlotPlayedHereKeepsTheControllerThatDrivesItAndOtherSlotsAreIgnored)
{
    MakeCoreHost();
    Corvath::CGameController controller;
    // The numbers -1 and 4 lie just outside the slots and must change nothing; 2 is a real slot.
    // No hosting is needed for this.
    for (const int32_t slot : {-1, 4, 2})
    {
        m_Core->UsePlayerSlot(slot, &controller);
    }
    // Goes over every slot, so a rejected number that landed in some other slot would show.
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m_Core->GetSlot(slot).m_Local, slot == 2);
        EXPECT_EQ(m_Core->GetSlot(slot).m_Controller, slot == 2 ? &controller : nullptr);
    }
}

} // namespace

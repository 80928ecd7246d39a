// What the network object tells an open hub, from the messages that carry it.
#include "NetGameFixture.h"

#include "Core/HubEvents.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/HubSlotRecord.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Every event in order, as text.
class RecordingHubEvents final : public IHubEvents
{
public:
    void OnAddPlayerRefused(const IPlayerSlotRecord& record) override
    {
        // Keeps the address and not a copy, so a test can check that the hub is handed the very
        // record it asked with.
        m_Refused.push_back(&record);
        m_Events.push_back("refused");
    }
    void OnHostComputers(const std::vector<std::string>& names,
                         const std::array<int32_t, 4>& slotComputers) override
    {
        // Builds a line such as "computers Bridge A B | 1 2 -1 -1": the names in order, then one
        // computer number for each of the four slots.
        std::ostringstream text;
        text << "computers";
        for (const std::string& name : names)
        {
            text << ' ' << name;
        }
        text << " |";
        for (const int32_t computer : slotComputers)
        {
            text << ' ' << computer;
        }
        m_Events.push_back(text.str());
    }
    void OnComputerLeft(const std::string& name) override
    {
        std::string text = "left ";
        text += name;
        m_Events.push_back(text);
    }
    void OnRemoteReady(const int32_t slot, const bool ready) override
    {
        std::string text = ready ? "ready " : "unready ";
        text += std::to_string(slot);
        m_Events.push_back(text);
    }

    size_t Count(const std::string& event) const
    {
        // Matches the whole text, so "ready 0" does not count an "unready 0".
        return static_cast<size_t>(std::count(m_Events.begin(), m_Events.end(), event));
    }

    std::vector<std::string> m_Events;
    std::vector<const IPlayerSlotRecord*> m_Refused;
};

// The host and two clients with one player each (slot 0 at client 0, slot 1 at client 1), each with a hub.
class VandekNetHubEventsTest : public NetGameFixture
{
protected:
    void SetUp() override
    {
        // The hubs are attached after the game has started, so the traffic of joining and adding
        // players is not recorded and each test begins with empty lists.
        StartGame({1, 1});
        Hub(m_Host.m_Net).SetHubEvents(&m_HostHub);
        Hub(Client(0)).SetHubEvents(&m_ClientHubs[0]);
        Hub(Client(1)).SetHubEvents(&m_ClientHubs[1]);
    }
    // Gives the network object as the interface a hub sees, so the tests make their calls the way
    // a hub would.
    static IHubNetwork& Hub(VandekNet& net) { return net; }

    RecordingHubEvents m_HostHub;
    std::array<RecordingHubEvents, 2> m_ClientHubs;
};

TEST_F(VandekNetHubEventsTest, AnotherComputersReadyReachesEveryOtherHubButNotItsOwn)
{
    struct Row
    {
        const char* name;
        bool ready;
        const char* event;
    };
    // Both rows run in the same game, the second taking back the first. Their event texts differ,
    // so each is still expected exactly once.
    const Row rows[] = {{"ready", true, "ready 0"}, {"withdrawn", false, "unready 0"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.ready ? Hub(Client(0)).SendPlayerReady(0) : Hub(Client(0)).SendPlayerUnready(0);
        // The message travels from client 0 over the host to client 1. Once it is there the host
        // has handled it, so the host's hub can be checked without another wait.
        ASSERT_TRUE(UpdateUntil([&] { return m_ClientHubs[1].Count(row.event) == 1; }))
            << "the host passes it on to the other client";
        EXPECT_EQ(m_HostHub.Count(row.event), 1u);
        EXPECT_EQ(m_ClientHubs[0].Count(row.event), 0u) << "the player's own hub made it ready itself";
    }
}

TEST_F(VandekNetHubEventsTest, TheHostsPlayerPageGivesEachClientItsComputersAndSlots)
{
    m_Host.m_Net.SendCampaignPlayers("Bridge");
    ASSERT_TRUE(
        UpdateUntil([&] { return !m_ClientHubs[0].m_Events.empty() && !m_ClientHubs[1].m_Events.empty(); }));
    // The host's name first, then each connection's; per slot the computer its player plays on (the host
    // is computer 0, its n-th connection computer n).
    const IHubNetwork& host = Hub(m_Host.m_Net);
    ASSERT_EQ(host.GetConnectionCount(), 2u);
    // Built from the host's own connection table, so it holds whichever client connected first. If
    // slots 0 and 1 play on connections 0 and 1, the line ends in "| 1 2 -1 -1", with -1 for each
    // empty slot.
    const std::string expected = "computers Bridge " + host.GetConnection(0).m_Name + " " +
                                 host.GetConnection(1).m_Name + " | " +
                                 std::to_string(host.GetPlayerConnection(0) + 1) + " " +
                                 std::to_string(host.GetPlayerConnection(1) + 1) + " -1 -1";
    for (const RecordingHubEvents& hub : m_ClientHubs)
    {
        // Compares the whole list, so a page delivered twice would fail as well.
        EXPECT_EQ(hub.m_Events, (std::vector<std::string>{expected}));
    }
    EXPECT_TRUE(m_HostHub.m_Events.empty()) << "the host keeps its own list";
}

TEST_F(VandekNetHubEventsTest, AComputerThatLeavesIsNamedToTheHostsHub)
{
    // Looked up through the slot, because a connection's index need not equal the client's number
    // in the fixture.
    const int32_t leaving = Hub(m_Host.m_Net).GetPlayerConnection(1);
    ASSERT_GE(leaving, 0);
    // Copied before the disconnect, since the name is still needed once the connection is gone.
    const std::string name = Hub(m_Host.m_Net).GetConnection(static_cast<size_t>(leaving)).m_Name;
    Client(1).Disconnect();
    ASSERT_TRUE(UpdateUntil([&] { return !m_HostHub.m_Events.empty(); }));
    EXPECT_EQ(m_HostHub.m_Events, (std::vector<std::string>{"left " + name}));
    EXPECT_TRUE(m_ClientHubs[0].m_Events.empty()) << "only the host hears of its connections";
}

TEST_F(VandekNetHubEventsTest, ARequestTheHostRefusesNamesItsRecordToTheAskersHub)
{
    // Two more players at client 0 fill the four slots.
    for (int slot = 2; slot < 4; ++slot)
    {
        Client(0).AddPlayer();
        // Waiting for each slot before asking for the next makes the players take slots 2 and 3 in
        // turn.
        ASSERT_TRUE(UpdateUntil([&] { return Client(0).GetSlot(slot).m_Local; }));
    }
    CHubSlotRecord refused(nullptr, -1, "Desk", {});
    ICampaignNetwork& campaign = Client(1);
    campaign.RequestPlayer(refused);
    // A refusal also settles the request, so the count returns to zero. The record is a local
    // variable and has to outlive this wait, as its address is handed back.
    ASSERT_TRUE(UpdateUntil([&] { return Client(1).GetOpenRequestCount() == 0; }));
    EXPECT_EQ(m_ClientHubs[1].m_Refused, (std::vector<const IPlayerSlotRecord*>{&refused}));
    EXPECT_EQ(m_ClientHubs[0].Count("refused"), 0u);
}

TEST_F(VandekNetHubEventsTest, AClosedHubHearsNothingMore)
{
    // Client 0's hub stays attached. Its event from the player page shows that messages still flow
    // while the other two hubs are silent.
    Hub(m_Host.m_Net).SetHubEvents(nullptr);
    Hub(Client(1)).SetHubEvents(nullptr);
    Hub(Client(0)).SendPlayerReady(0);
    Hub(m_Host.m_Net).SendCampaignPlayers();
    ASSERT_TRUE(UpdateUntil([&] { return !m_ClientHubs[0].m_Events.empty(); }));
    // These two waits make the empty lists mean something: the host has handled what client 0
    // sent, and client 1 what the host sent. Without them the lists could be empty just because
    // nothing had arrived yet.
    ASSERT_TRUE(HostHandledFrom(0, 0));
    ASSERT_TRUE(ClientHandledFromHost(1));
    EXPECT_TRUE(m_HostHub.m_Events.empty());
    EXPECT_TRUE(m_ClientHubs[1].m_Events.empty());
}

} // namespace

// What the network layer tells the open hub: refused slot requests, the host's computers, computers that
// left, and the ready state of other computers' players.

#include "HubRig.h"
#include "RemoteSlot.h"

#include "Core/HubEvents.h"
#include "Menu/CampaignMenu/HubSlotRecord.h"

namespace
{
using HubTesting::HubRig;

// Calls the hub through the events interface that the rig's network double holds, as the network
// layer would, and checks the result on the menus, the notice and the computers list. Another
// computer's player is a joined one whose slot MakeRemote then turns over to m_Remote.
class HubNetworkEventsTest : public HubRig
{
protected:
    // Needs an open hub, since the pointer goes back to null with the campaign.
    IHubEvents& Events()
    {
        EXPECT_NE(m_Net.m_Events, nullptr);
        return *m_Net.m_Events;
    }
    // The slot's player plays on another computer.
    void MakeRemote(const int32_t slot)
    {
        Menu(slot).SetRemote(true);
        // The slot must already hold a player. The controller is swapped before the menu is given
        // the player again, so the menu takes the player with its remote controller.
        PlayerIn(slot)->SetController(&m_Remote);
        Menu(slot).SetPlayer(PlayerIn(slot));
    }

    // Players are handed its address, and as a member of this fixture it is destroyed before the
    // rig's own members.
    SRemoteSlot m_Remote;
};

TEST_F(HubNetworkEventsTest, TheOpenHubHearsTheNetworkAndAClosedOneNoLonger)
{
    EXPECT_EQ(m_Net.m_Events, static_cast<IHubEvents*>(m_Hub));
    // The hub goes with the campaign, so from here on m_Hub must not be used and only the double's
    // pointer is checked.
    m_Campaign.reset();
    EXPECT_EQ(m_Net.m_Events, nullptr) << "the network layer would call a hub that is gone";
}

TEST_F(HubNetworkEventsTest, ARefusedRequestLetsOnlyItsOwnControllerJoinAgain)
{
    BecomeClient();
    std::array<IPlayerSlotRecord*, 4> requested{};
    for (const size_t pad : {1u, 3u})
    {
        Tap(pad, kStart);
        // The double shows only the latest request, so each record is kept before the next pad
        // asks.
        requested[pad] = m_Fixture.m_Network.m_Requested;
        ASSERT_NE(requested[pad], nullptr);
        ASSERT_FALSE(m_Hub->CanJoin(static_cast<int32_t>(pad))) << "waits for the host's answer";
    }
    ASSERT_NE(requested[1], requested[3]);
    // A refusal is matched by record: refusing the one pad 3 asked with frees controller 3 and
    // leaves controller 1 waiting.
    Events().OnAddPlayerRefused(*requested[3]);
    EXPECT_TRUE(m_Hub->CanJoin(3));
    EXPECT_FALSE(m_Hub->CanJoin(1)) << "controller 1's request is still open";
    EXPECT_EQ(m_Hub->GetNoticeText(), "There are no free Player Slots!");

    const CHubSlotRecord stranger(nullptr, -1, "Elsewhere", {});
    Events().OnAddPlayerRefused(stranger);
    EXPECT_FALSE(m_Hub->CanJoin(1)) << "a record that is none of the hub's frees no controller";
}

TEST_F(HubNetworkEventsTest, AnotherComputersReadyChangesOnlyThatPlayersMenu)
{
    Tap(0, kStart);
    Tap(1, kStart);
    MakeRemote(0);
    struct Row
    {
        const char* name;
        int32_t slot;
        bool ready;
        bool remoteReady; // slot 0, another computer's player
        bool localReady;  // slot 1, this computer's player
    };
    // The rows run in order on one hub and build on each other. Slot 0 stays ready from the first
    // row until it withdraws in the sixth, so the rows between must leave it ready.
    const Row rows[] = {
        {"the remote player readies", 0, true, true, false},
        {"a ready it shows already changes nothing", 0, true, true, false},
        {"this computer's player is not readied from outside", 1, true, true, false},
        {"a slot past the four", 4, true, true, false},
        {"a negative slot", -1, false, true, false},
        {"the remote player withdraws", 0, false, false, false},
        {"a withdrawal it shows already changes nothing", 0, false, false, false},
        {"an empty slot", 2, true, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Events().OnRemoteReady(row.slot, row.ready);
        EXPECT_EQ(Menu(0).IsReady(), row.remoteReady);
        EXPECT_EQ(Menu(0).IsScreenVisible(HUB_READY), row.remoteReady);
        EXPECT_EQ(Menu(0).IsScreenVisible(HUB_MAIN), !row.remoteReady);
        EXPECT_EQ(Menu(1).IsReady(), row.localReady);
    }
    // The remote player leaves while its controller still exists.
    m_Hub->RemovePlayer(0, false);
}

TEST_F(HubNetworkEventsTest, TheHostsComputersReachTheClientsListChecked)
{
    BecomeClient();
    // Each slot's number is an index into the names: 2 is "Far", 0 is "Host", and 9 lies past the
    // three names, so it is kept as -1 like a slot with no computer.
    Events().OnHostComputers({"Host", "Desk", "Far"}, {2, IHubEvents::kNoComputer, 0, 9});
    const SHostComputers& kept = m_Hub->GetHostComputers();
    EXPECT_EQ(kept.m_Names, (std::vector<std::string>{"Host", "Desk", "Far"}));
    EXPECT_EQ(kept.m_Latencies, (std::vector<int32_t>{-1, -1, -1})) << "no latency was sent";
    EXPECT_EQ(kept.m_SlotComputers, (std::array<int32_t, 4>{2, -1, 0, -1})) << "9 names no listed computer";
}

TEST_F(HubNetworkEventsTest, AComputerThatLeftIsNamedInTheNotice)
{
    Events().OnComputerLeft("Far");
    EXPECT_EQ(m_Hub->GetNoticeText(), "Far has disconnected");
}

} // namespace

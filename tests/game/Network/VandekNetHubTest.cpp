/*
 * Drives a host and its client machines through the hub's network interface and compares what the
 * hub is shown with the host's own connection records. The tests start from the game SetUp builds,
 * act through Hub(), then step frames with UpdateUntil or wait with HostHandledFrom before they
 * assert, because nothing sent has arrived by the time a call returns. Two handles name a
 * connection: an index into the host's list, which has to be asked for again once a client has
 * gone, and a serial, which is what closing takes.
 */
#include "NetGameFixture.h"

#include "Core/HubNetwork.h"

#include <cmath>
#include <string>

namespace
{

// Two client computers with one player each: slot 0 is played at client 0, slot 1 at client 1. The hub
// reaches every machine only through its seam.
class VandekNetHubTest : public NetGameFixture
{
protected:
    void SetUp() override { StartGame({1, 1}); }

    IHubNetwork& Hub(VandekNet& net) { return net; }
    // The host's record of the connection the client's slot is played through.
    const VandekConnection& HostRecordOfSlot(int slot)
    {
        // The index counts in the order of GetJoinedConnections. A slot without a client player
        // gives -1, which turns into a huge size_t, so at() throws and the test fails instead of
        // reading outside the list.
        const int32_t index = Hub(m_Host.m_Net).GetPlayerConnection(slot);
        return *m_Host.m_Net.GetJoinedConnections().at(static_cast<size_t>(index));
    }
};

TEST_F(VandekNetHubTest, AHubsReadyReachesTheHostForItsOwnSlotsOnly)
{
    struct Row
    {
        const char* name;
        size_t client;
        int32_t slot;
        bool ready;
        bool arrives;
    };
    // The rows share one game and build on each other: the first sets slot 0 ready and the second
    // clears it. From then on the flag is false, so a refused row that got through with its true
    // would show.
    const Row rows[] = {
        {"the slot's own computer readies", 0, 0, true, true},
        {"and withdraws", 0, 0, false, true},
        {"the other client's slot", 1, 0, true, false},
        {"a slot outside the four", 1, 7, true, false},
        {"a negative slot", 1, -1, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Rows that must not arrive are judged by an unchanged flag, whatever the earlier rows
        // left there.
        const bool before = m_HostGame.m_Ready[0];
        IHubNetwork& hub = Hub(Client(row.client));
        row.ready ? hub.SendPlayerReady(row.slot) : hub.SendPlayerUnready(row.slot);
        // Without this wait an unchanged flag could simply mean that the message was still on its
        // way.
        ASSERT_TRUE(HostHandledFrom(row.client, static_cast<int>(row.client)));
        EXPECT_EQ(m_HostGame.m_Ready[0], row.arrives ? row.ready : before);
        // A count of zero shows that the sending client itself drops a foreign or out-of-range
        // slot; had the host refused it, the violation would be on this record.
        EXPECT_EQ(HostRecordOfSlot(static_cast<int>(row.client)).m_Violations, 0)
            << "nothing was sent that the host had to refuse";
    }
    EXPECT_FALSE(Game(1).m_Ready[0]) << "the host passed the withdrawal on as well";
}

TEST_F(VandekNetHubTest, TheHostListsEachClientWithItsSerialAddressAndLatency)
{
    IHubNetwork& host = Hub(m_Host.m_Net);
    // Latency is measured on the machines' own clocks, so all three have to move while the frames
    // run; each step adds 10 ms.
    const auto moved = [&]
    {
        for (SNetMachine* machine : {&m_Host, m_Clients[0].get(), m_Clients[1].get()})
        {
            machine->m_Time.Advance(0.01);
            machine->m_Clock.Update();
        }
    };
    ASSERT_EQ(host.GetConnectionCount(), 2u);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            moved();
            // A negative latency means that no measurement is in yet, and both connections need
            // one before the values can be compared.
            return host.GetConnection(0).m_Latency >= 0 && host.GetConnection(1).m_Latency >= 0;
        }));
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE(slot);
        const VandekConnection& record = HostRecordOfSlot(slot);
        const SHubConnection shown = host.GetConnection(static_cast<size_t>(host.GetPlayerConnection(slot)));
        EXPECT_EQ(shown.m_Name, record.m_Name);
        EXPECT_EQ(shown.m_Serial, record.m_Serial);
        EXPECT_EQ(shown.m_Address, uint32_t{INADDR_LOOPBACK});
        // The host keeps seconds as a float and the hub shows whole milliseconds, rounded to the
        // nearest: 0.0204 s becomes 20. No frame runs between the two reads, so both see the same
        // estimate.
        EXPECT_EQ(shown.m_Latency, std::lround(m_Host.m_Net.GetLatency(*record.m_Socket) * 1000.0f));
    }
    EXPECT_NE(host.GetPlayerConnection(0), host.GetPlayerConnection(1));
    // Slots 2 and 3 exist but are empty, while -1 and 4 lie just outside the range; the answer is
    // the same for both kinds.
    for (const int32_t slot : {2, 3, -1, 4})
    {
        EXPECT_EQ(host.GetPlayerConnection(slot), -1) << "slot " << slot << " has no client player";
    }
    EXPECT_EQ(host.GetConnection(2).m_Serial, 0u) << "past the count: an empty record";
    EXPECT_EQ(Hub(Client(0)).GetConnectionCount(), 0u) << "a client lists no connections of its own";
}

// A client's players page and the host's own list must number the computers alike.
TEST_F(VandekNetHubTest, TheClientsPlayerPageNumbersComputersAsTheHostsConnectionList)
{
    IHubNetwork& host = Hub(m_Host.m_Net);
    host.SendCampaignPlayers();
    host.SendCampaignSettings();
    ASSERT_TRUE(UpdateUntil([&] { return Game(0).m_Players.has_value() && Game(1).m_Players.has_value(); }));
    // Anything the host sent before this point has been handled by client 0 afterwards, which is
    // what lets the missing settings at the end count as proof.
    ASSERT_TRUE(ClientHandledFromHost(0));
    const SNetCampaignPlayers& page = *Game(0).m_Players;
    ASSERT_EQ(page.m_ConnectionNames.size(), host.GetConnectionCount());
    for (size_t i = 0; i < page.m_ConnectionNames.size(); ++i)
    {
        EXPECT_EQ(page.m_ConnectionNames[i], host.GetConnection(i).m_Name) << "connection " << i;
    }
    for (int32_t slot = 0; slot < 2; ++slot)
    {
        // The page counts connections from 1 where the host's list counts from 0: index 0 appears
        // as owner 1, index 1 as owner 2.
        EXPECT_EQ(page.m_SlotOwners[static_cast<size_t>(slot)], host.GetPlayerConnection(slot) + 1) << slot;
    }
    EXPECT_EQ(page.m_SlotOwners[2], NetLayout::kNoPlayer);
    EXPECT_FALSE(Game(0).m_Settings.has_value()) << "no settings go while no campaign is set";
}

class VandekNetHubKickTest : public VandekNetHubTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(VandekNetHubKickTest, AKickClosesExactlyTheChosenClient)
{
    const int kicked = GetParam();
    const int kept = 1 - kicked;
    // Neither 0 nor 0xFFFFFFFF is the serial of a connection here. They go first, so a wrong match
    // would cost the kept client its place and fail the checks below.
    Hub(m_Host.m_Net).CloseConnectionBySerial(0);
    Hub(m_Host.m_Net).CloseConnectionBySerial(0xFFFFFFFF);
    Hub(m_Host.m_Net).CloseConnectionBySerial(HostRecordOfSlot(kicked).m_Serial);
    ASSERT_TRUE(UpdateUntil(
        [&] {
            // The client noticing the loss and the host freeing the slot are separate events that
            // may fall in different frames, so both are awaited.
            return Client(kicked).GetServerJoinState() != kJoinJoined &&
                   !m_Host.m_Net.GetSlot(kicked).m_Present;
        }));
    EXPECT_EQ(Client(kept).GetServerJoinState(), kJoinJoined);
    ASSERT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 1u);
    EXPECT_TRUE(m_Host.m_Net.GetSlot(kept).m_Present);
    // One connection is left, so its index is 0 whichever client was kicked.
    EXPECT_EQ(Hub(m_Host.m_Net).GetPlayerConnection(kept), 0);
    // The kept client is still heard.
    ASSERT_TRUE(HostHandledFrom(static_cast<size_t>(kept), kept));
}

INSTANTIATE_TEST_SUITE_P(EitherClient, VandekNetHubKickTest, ::testing::Values(0, 1));

// A ban from the hub holds for the running host: the banned computer is kicked and its address cannot come
// back while this hosting lasts; an address banned elsewhere leaves the loopback peers alone.
TEST_F(VandekNetHubTest, ARefusedAddressIsTurnedAwayAtOnceAndItsKickedComputerCannotRejoin)
{
    // Order matters, as the refusals add up on one running host. The list holds one entry after
    // the first row and two after the second, and the third row adds nothing.
    const struct
    {
        const char* name;
        uint32_t refused;
        bool rejoins;
    } rows[] = {
        {"another computer's address", 0x0A000003u, true},
        {"the kicked computer's address", uint32_t{INADDR_LOOPBACK}, false},
        {"the same address twice", uint32_t{INADDR_LOOPBACK}, false},
    };
    IHubNetwork& host = Hub(m_Host.m_Net);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        host.RefuseAddress(row.refused);
        EXPECT_EQ(m_Host.m_Net.GetBanList().GetEntries().size(), row.rejoins ? 1u : 2u) << "once per address";
        SNetMachine& again = AddClient();
        again.m_Net.Join(Corvath::test::LoopbackAddress(HostPort()));
        if (row.rejoins)
        {
            ASSERT_TRUE(UpdateUntil([&] { return again.m_Net.GetServerJoinState() == kJoinJoined; }));
            // This client stays connected while loopback is refused in the next rows, and it is
            // counted again at the end.
            continue;
        }
        // The refused peer is cut off before any password exchange, so its menu hears the same
        // result as when no host exists.
        ASSERT_TRUE(UpdateUntil([&] { return !again.m_Menu.Calls().empty(); }));
        EXPECT_EQ(again.m_Menu.Calls().front(), "OnJoinFailed " + std::to_string(kJoinFailedNoGame));
        EXPECT_NE(again.m_Net.GetServerJoinState(), kJoinJoined);
    }
    // The ban's kick: the chosen computer goes; the other, connected before the ban, stays.
    host.CloseConnectionBySerial(HostRecordOfSlot(0).m_Serial);
    // Refusing the address left the connected clients alone; it takes the separate close by serial
    // to remove one.
    ASSERT_TRUE(UpdateUntil([&] { return Client(0).GetServerJoinState() != kJoinJoined; }));
    EXPECT_EQ(Client(1).GetServerJoinState(), kJoinJoined);
    SNetMachine& kicked = AddClient();
    kicked.m_Net.Join(Corvath::test::LoopbackAddress(HostPort()));
    ASSERT_TRUE(UpdateUntil([&] { return !kicked.m_Menu.Calls().empty(); }));
    EXPECT_EQ(kicked.m_Menu.Calls().front(), "OnJoinFailed " + std::to_string(kJoinFailedNoGame));
    // Two clients from the set-up, plus the one that joined in the first row, minus the kicked
    // one, makes two.
    EXPECT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 2u) << "the other computer and the first rejoin";
}

} // namespace

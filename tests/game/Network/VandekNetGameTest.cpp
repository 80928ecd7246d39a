/*
 * Takes a host and its joined clients through what follows a join: slots, mission loading and
 * start, shared random numbers, leaving, the money timer and sending to everyone. The machines
 * share the test's thread and handle messages when they are updated, so the tests wait on a
 * condition before they read what another machine has learnt. A mission starts with StartMission,
 * then Ready on each machine, then Go on the host. Some events are checked by counting lines in
 * the captured log. The last test uses a host of its own that has no clients.
 */
#include "Network/NetMessageId.h"
#include "Network/NetSyncedRandom.h"
#include "VandekNetFixture.h"

namespace
{

// A host and three joined clients.
class VandekNetGameTest : public VandekNetFixture
{
protected:
    // The clients join one after another, because JoinAndWait expects the host's joined count to
    // rise by exactly one.
    void SetUp() override
    {
        StartHost("pass");
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(JoinAndWait(AddClient("pass")));
        }
    }
    SNetMachine& Client(int i) { return *m_Clients[i]; }
    // Every machine sees the slot taken (or not).
    bool EverywhereSlot(int slot, bool present)
    {
        // Updates all machines until they agree about the slot; false means they did not agree
        // before the wait ended.
        return UpdateUntil(
            [&]
            {
                bool all = m_Host.m_Net.GetSlot(slot).m_Present == present;
                for (const auto& client : m_Clients)
                {
                    all = all && client->m_Net.GetSlot(slot).m_Present == present;
                }
                return all;
            });
    }
};

TEST_F(VandekNetGameTest, PlayersTakeTheFreeSlotsInOrderAndAFifthGetsNone)
{
    // The value returned numbers the client's own requests from 1 and is not a slot: client 1 also
    // gets 1 and 2, though its players end up in slots 2 and 3.
    EXPECT_EQ(Client(0).m_Net.AddPlayer(), 1u);
    EXPECT_EQ(Client(0).m_Net.AddPlayer(), 2u);
    // Slot 1 being taken shows that both of client 0's requests were served. Without this wait,
    // client 1's requests could reach the host in between and the owners checked below would
    // differ.
    ASSERT_TRUE(EverywhereSlot(1, true));
    EXPECT_EQ(Client(1).m_Net.AddPlayer(), 1u);
    EXPECT_EQ(Client(1).m_Net.AddPlayer(), 2u);
    ASSERT_TRUE(EverywhereSlot(3, true));
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        // Two slots for each client in turn: slots 0 and 1 give owner 0, slots 2 and 3 give owner
        // 1.
        const int owner = slot / 2;
        EXPECT_TRUE(Client(owner).m_Net.GetSlot(slot).m_Local);
        EXPECT_FALSE(Client(1 - owner).m_Net.GetSlot(slot).m_Local);
        EXPECT_FALSE(Client(2).m_Net.GetSlot(slot).m_Local);
        EXPECT_FALSE(m_Host.m_Net.GetSlot(slot).m_Local);
    }
    const std::string logged = LoggedBy(
        [&]
        {
            // The refusal is logged only after the request has been handled, so the updates have
            // to run inside the capture too.
            Client(2).m_Net.AddPlayer();
            UpdateUntil([&] { return Client(2).m_Net.GetOpenRequestCount() == 0; });
        });
    EXPECT_NE(logged.find("No slot for player request 1"), std::string::npos) << logged;
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        EXPECT_FALSE(Client(2).m_Net.GetSlot(slot).m_Local);
    }
}

TEST_F(VandekNetGameTest, EveryoneLoadsTheMissionAndStartsAtTheHostsTime)
{
    // Puts the host's clock at about 12.3 million microseconds while the clients' clocks stay at
    // 0. A start time above 12,000,000 on a client can therefore only have come from the host.
    m_Host.m_Time.Advance(12.345678);
    m_Host.m_Clock.Update();
    m_Host.m_Net.StartMission(3, 5);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            return std::all_of(m_Clients.begin(), m_Clients.end(),
                               [](const auto& c) { return c->m_Net.IsLoading(); });
        }));
    EXPECT_TRUE(m_Host.m_Net.IsLoading());
    for (const auto& client : m_Clients)
    {
        client->m_Net.Ready();
        // A client's own ready is not enough: AllReady turns true on the clients after the host's
        // Go has reached them.
        EXPECT_FALSE(client->m_Net.AllReady());
    }
    // Every connection ready; then the host's own flag decides.
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            const auto joined = m_Host.m_Net.GetJoinedConnections();
            return std::all_of(joined.begin(), joined.end(),
                               [](const VandekConnection* c) { return c->m_Ready; });
        }));
    EXPECT_FALSE(m_Host.m_Net.AllReady());
    m_Host.m_Net.Ready();
    ASSERT_TRUE(m_Host.m_Net.AllReady());
    const std::string logged = LoggedBy([&] { m_Host.m_Net.Go(); });
    EXPECT_NE(logged.find("SRV_GO: TS=" + std::to_string(m_Host.m_Net.GetStartTime())), std::string::npos)
        << logged;
    EXPECT_GT(m_Host.m_Net.GetStartTime(), 12'000'000u);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            return std::all_of(m_Clients.begin(), m_Clients.end(),
                               [](const auto& c) { return c->m_Net.AllReady(); });
        }));
    for (const auto& client : m_Clients)
    {
        EXPECT_EQ(client->m_Net.GetStartTime(), m_Host.m_Net.GetStartTime());
        EXPECT_TRUE(client->m_Net.IsInGame());
    }
}

TEST_F(VandekNetGameTest, AReadyForAnotherMissionDoesNotCount)
{
    m_Host.m_Net.StartMission(3, 5);
    ASSERT_TRUE(UpdateUntil([&] { return Client(0).m_Net.IsLoading(); }));
    // The host moves on to (3, 6) before client 0 hears of it: its ready for (3, 5) is stale.
    m_Host.m_Net.StartMission(3, 6);
    Client(0).m_Net.Ready();
    // Adds up the violations of the joined connections and checks on each call that none has
    // become ready. The stale ready must cost its sender exactly one violation.
    const auto violations = [&]
    {
        int count = 0;
        for (const VandekConnection* connection : m_Host.m_Net.GetJoinedConnections())
        {
            count += connection->m_Violations;
            EXPECT_FALSE(connection->m_Ready);
        }
        return count;
    };
    ASSERT_TRUE(Eventually(
        [&]
        {
            // Only the host is updated, so client 0 stays at mission (3, 5) for the whole wait.
            m_Host.m_Net.Update();
            return violations() == 1;
        }));
}

TEST_F(VandekNetGameTest, EveryClientDrawsTheHostsSyncedRandomNumbers)
{
    // The seed reaches the clients by message, so the draws must wait until each client holds the
    // host's; an earlier draw would come from another seed.
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            return std::all_of(m_Clients.begin(), m_Clients.end(),
                               [&](const auto& c)
                               { return c->m_Net.GetStreamSeed() == m_Host.m_Net.GetStreamSeed(); });
        }));
    std::vector<uint32_t> hostDraws;
    for (int i = 0; i < 16; ++i)
    {
        // The host makes all its draws first. The clients can still match them because each
        // machine moves through its own copy of the stream.
        hostDraws.push_back(m_Host.m_Net.SyncedRandom());
    }
    for (const auto& client : m_Clients)
    {
        std::vector<uint32_t> draws;
        for (int i = 0; i < 16; ++i)
        {
            draws.push_back(client->m_Net.SyncedRandom());
        }
        EXPECT_EQ(draws, hostDraws);
    }
}

TEST_F(VandekNetGameTest, EveryClientDrawsTheHostsNumberForEachObject)
{
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            return std::all_of(m_Clients.begin(), m_Clients.end(),
                               [&](const auto& c)
                               { return c->m_Net.GetStreamSeed() == m_Host.m_Net.GetStreamSeed(); });
        }));
    // The number depends on the seed and the object alone, so no order of calls has to be kept
    // between machines. The ids include both ends of the 32-bit range.
    for (const uint32_t object : {0u, 3u, 0x10200001u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(object);
        const float hostDraw = m_Host.m_Net.SyncedRandom(object);
        EXPECT_EQ(hostDraw, NetSyncedRandom(m_Host.m_Net.GetStreamSeed(), object));
        for (const auto& client : m_Clients)
        {
            EXPECT_EQ(client->m_Net.SyncedRandom(object), hostDraw);
        }
    }
}

TEST_F(VandekNetGameTest, ADroppedClientEmptiesItsSlotsAndLeavesTheLists)
{
    // Client 0 gets slot 0 and client 1 gets slots 1 and 2; the waits in between fix that order.
    Client(0).m_Net.AddPlayer();
    ASSERT_TRUE(EverywhereSlot(0, true));
    Client(1).m_Net.AddPlayer();
    Client(1).m_Net.AddPlayer();
    ASSERT_TRUE(EverywhereSlot(2, true));
    m_Clients[1].reset();
    // UpdateAll follows every pointer in the list, so the emptied entry must go before the next
    // update. From here on, index 1 is the client that was third.
    m_Clients.erase(m_Clients.begin() + 1);
    ASSERT_TRUE(EverywhereSlot(1, false));
    EXPECT_TRUE(EverywhereSlot(2, false));
    EXPECT_TRUE(m_Host.m_Net.GetSlot(0).m_Present);
    EXPECT_EQ(m_Host.m_Net.GetJoinedConnections().size(), 2u);
    EXPECT_TRUE(m_Host.m_Net.GetJoiningConnections().empty());
    // The client that left had two players, yet the menu is told once, for the connection and not
    // for each slot.
    EXPECT_EQ(m_Host.m_Menu.Calls(), std::vector<std::string>{"ShowPlayerDisconnected UNKNOWN"});
}

TEST_F(VandekNetGameTest, StoppingTheHostTellsEveryClientThatTheHostLeft)
{
    std::string logged = LoggedBy(
        [&]
        {
            m_Host.m_Net.StopHosting();
            UpdateUntil(
                [&]
                {
                    return std::all_of(m_Clients.begin(), m_Clients.end(),
                                       [](const auto& c) { return !c->m_Menu.Calls().empty(); });
                });
        });
    EXPECT_NE(logged.find("StopHosting"), std::string::npos);
    EXPECT_NE(logged.find("OnServerDisconnected()"), std::string::npos);
    for (const auto& client : m_Clients)
    {
        EXPECT_EQ(client->m_Menu.Calls(), std::vector<std::string>{"OnHostLeft"});
        EXPECT_EQ(client->m_Net.GetServerJoinState(), kJoinNew);
    }
    // The host's list is not expected to be empty when StopHosting returns; further updates clear
    // it.
    EXPECT_TRUE(UpdateUntil([&] { return m_Host.m_Net.GetJoinedConnections().empty(); }));
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

TEST_F(VandekNetGameTest, TheMoneyTimerSendsEverySecondOnlyInAGame)
{
    // Splits the time into equal steps and updates the clock after each: 3.05 seconds in 61 steps
    // are 0.05 seconds a step.
    const auto advance = [&](double seconds, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            m_Host.m_Time.Advance(seconds / steps);
            m_Host.m_Clock.Update();
        }
    };
    // A fixed number of rounds, at least 80 ms in all, because a message that should not come
    // gives no condition to wait for.
    const auto deliveries = [&]
    {
        // Every client takes what was sent; the handshake-free frames in between show nothing else.
        for (int i = 0; i < 40; ++i)
        {
            UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::string before = LoggedBy(
        [&]
        {
            // More than three seconds pass, so a timer that also ran outside a game would have
            // sent by now.
            advance(3.05, 61);
            deliveries();
        });
    EXPECT_EQ(Occurrences(before, "Processing packet 68 (SRV_MONEY_UPDATE)"), 0u) << before;

    // No client has added a player, so no taken slot holds the money timer back, unlike in the
    // test after this one.
    m_Host.m_Net.StartMission(1, 1);
    m_Host.m_Net.Ready();
    for (const auto& client : m_Clients)
    {
        ASSERT_TRUE(UpdateUntil([&] { return client->m_Net.IsLoading(); }));
        client->m_Net.Ready();
    }
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
    m_Host.m_Net.Go();
    const std::string during = LoggedBy(
        [&]
        {
            advance(3.0, 60);
            deliveries();
        });
    // Three seconds, three clients.
    EXPECT_EQ(Occurrences(during, "Processing packet 68 (SRV_MONEY_UPDATE)"), 9u) << during;
}

// A client's slot whose player the host has not made yet has no money here: no word may wipe the client's.
TEST_F(VandekNetGameTest, TheMoneyTimerWaitsForThePlayerOfEveryTakenSlot)
{
    Client(0).m_Net.AddPlayer();
    ASSERT_TRUE(EverywhereSlot(0, true));
    m_Host.m_Net.StartMission(1, 1);
    m_Host.m_Net.Ready();
    for (const auto& client : m_Clients)
    {
        ASSERT_TRUE(UpdateUntil([&] { return client->m_Net.IsLoading(); }));
        client->m_Net.Ready();
    }
    ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
    m_Host.m_Net.Go();
    // The client must be in the game before the capture starts, or the silence could merely mean
    // that the start had not arrived.
    ASSERT_TRUE(UpdateUntil([&] { return Client(0).m_Net.IsInGame(); }));
    const std::string during = LoggedBy(
        [&]
        {
            // 60 steps of 0.05 seconds are the same three seconds that bring nine messages in the
            // test before; here the taken slot without a player must bring none.
            for (int i = 0; i < 60; ++i)
            {
                m_Host.m_Time.Advance(0.05);
                m_Host.m_Clock.Update();
            }
            for (int i = 0; i < 40; ++i)
            {
                UpdateAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    EXPECT_EQ(Occurrences(during, "Processing packet 68 (SRV_MONEY_UPDATE)"), 0u) << during;
}

TEST_F(VandekNetGameTest, TheHostsSendFinalisesOnceForEveryConnection)
{
    // The payload is 16 bytes, filled by four 32-bit words. The test keeps this reference so that
    // it can look at the packet after it was sent.
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_FIX_THE_CURSOR, 16);
    for (int i = 0; i < 4; ++i)
    {
        packet->WriteUint32(0xFFFFFFFF);
    }
    const std::string logged = LoggedBy(
        [&]
        {
            m_Host.m_Net.Send(packet);
            // A count of 1 means that only the test still holds the packet, so the connections are
            // done with it. The rounds after that let the clients process what they received.
            UpdateUntil([&] { return packet.use_count() == 1; });
            for (int i = 0; i < 40; ++i)
            {
                UpdateAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    EXPECT_TRUE(packet->IsFinalized());
    // The length prefix once, over the id and the payload.
    ASSERT_EQ(packet->GetSize(), 2u + 2u + 16u);
    // The length is stored high byte first and leaves out its own two bytes: 0 x 256 + 18 is 2 for
    // the id plus 16 for the payload.
    EXPECT_EQ(packet->GetBytes()[0], 0);
    EXPECT_EQ(packet->GetBytes()[1], 18);
    EXPECT_EQ(Occurrences(logged, "Processing packet 70 (MSG_FIX_THE_CURSOR)"), 3u) << logged;
}

// Stands apart from the fixture, whose host always has three clients. No update runs between Send
// and the checks, so Send itself must let go of the packet before it returns.
TEST(VandekNetSendTest, AHostWithoutConnectionsReleasesThePacketUnsent)
{
    SNetMachine host;
    ASSERT_TRUE(host.m_Net.Init(""));
    ASSERT_TRUE(host.m_Net.BeginHosting(0, INADDR_LOOPBACK));
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_FIX_THE_CURSOR, 16);
    host.m_Net.Send(packet);
    EXPECT_FALSE(packet->IsFinalized());
    EXPECT_EQ(packet.use_count(), 1);
}

} // namespace

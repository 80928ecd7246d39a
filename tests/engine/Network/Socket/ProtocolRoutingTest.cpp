/*
 * Registers four fake handlers with a ProtocolManager and checks that ids sent over a real
 * loopback connection reach the handler owning their range, or the default handler when none does.
 * The server's socket has both a delivery queue and direct mode, so a packet is either handled on
 * the worker or waits in m_Queue until DrainQueue routes it on the test thread. That is why the
 * waits call DrainQueue inside their polling. Other tests cover admission, detaching and the data
 * kept per handler and socket.
 */
#include "Eventually.h"
#include "FakeProtocolHandler.h"
#include "Network/ProtocolManager.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

namespace Corvath::test
{

namespace
{

// The default handler: the game's dispatcher.
class FakeDefaultHandler : public PacketizedSocketCallbacks
{
public:
    void OnPacket(PacketizedSocket&, NetPacketRef packet, void*) override
    {
        uint16_t id = 0;
        packet->ReadUint16(id);
        const std::lock_guard lock(m_Lock);
        // The thread is kept beside the id so that a test can tell routing on the worker from
        // routing by DrainQueue.
        m_Ids.push_back({id, std::this_thread::get_id()});
    }
    void OnClosed(PacketizedSocket&, int, void*) override { ++m_Closed; }

    std::vector<std::pair<uint16_t, std::thread::id>> Ids()
    {
        const std::lock_guard lock(m_Lock);
        return m_Ids;
    }

    std::atomic<int> m_Closed{0};

private:
    std::mutex m_Lock;
    std::vector<std::pair<uint16_t, std::thread::id>> m_Ids;
};

class ProtocolRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager.SetLargestEnd(ProtocolManager::kFirstEngineId);
        // Ranges follow the order of registration: m_Clock gets 0x4000, m_Files 0x4001 to 0x400D,
        // m_Voice 0x400E to 0x4017, and m_Notices takes no id. Changing the order or a handler's
        // count shifts the ids used throughout the tests.
        ASSERT_TRUE(m_Manager.RegisterNext(m_Clock));
        ASSERT_TRUE(m_Manager.RegisterNext(m_Files));
        ASSERT_TRUE(m_Manager.RegisterNext(m_Voice));
        ASSERT_TRUE(m_Manager.RegisterNext(m_Notices));
        // Set before Listen, so that the socket is attached to the manager before its first packet
        // can be read.
        m_Server.m_Configure = [this](PacketizedSocket& socket)
        {
            socket.SetDeliveryQueue(&m_Queue);
            socket.SetDirect(true);
            m_Manager.AttachSocket(socket);
            if (m_AdmitAtOnce)
            {
                m_Manager.AdmitSocket(socket);
            }
        };
        const uint16_t port = m_Server.Listen();
        ASSERT_NE(port, 0);
        m_Connection = m_Client.Connect(port);
        ASSERT_NE(m_Connection, nullptr);
        ASSERT_TRUE(m_Server.WaitForConnections(1));
        m_Accepted = m_Server.Connections().front();
    }

    void SendIds(std::initializer_list<uint16_t> ids)
    {
        for (const uint16_t id : ids)
        {
            NetPacketRef packet = PacketOps::NewPacket(id);
            packet->WriteUint32(id);
            ASSERT_TRUE(m_Connection->Send(packet));
        }
    }

    // Routes what the worker queued, on this thread; how many entries there were.
    size_t DrainQueue()
    {
        std::vector<PacketDeliveryQueue::Entry> entries = m_Queue.TakeAll();
        for (PacketDeliveryQueue::Entry& entry : entries)
        {
            m_Manager.Route(*entry.m_Socket, entry.m_Packet, true);
            // Gives back the reference the entry carried, after Route has finished with the
            // socket.
            entry.m_Socket->Release();
        }
        return entries.size();
    }

    // m_Notices is left out because it owns no ids and so has no packets to handle.
    size_t Handled() { return m_Clock.Calls().size() + m_Files.Calls().size() + m_Voice.Calls().size(); }

    // Handlers, manager and queue are declared ahead of the peers. Members are destroyed in
    // reverse order, so the peers shut down while what their callbacks use still exists.
    FakeDefaultHandler m_Default;
    FakeProtocolHandler m_Clock{1, true};
    FakeProtocolHandler m_Files{13, false};
    FakeProtocolHandler m_Voice{10, true};
    FakeProtocolHandler m_Notices{0, true};
    ProtocolManager m_Manager{&m_Default};
    bool m_AdmitAtOnce = true;
    PacketDeliveryQueue m_Queue;
    PacketPeer m_Server;
    PacketPeer m_Client;
    PacketizedSocket* m_Connection = nullptr;
    PacketizedSocket* m_Accepted = nullptr;
};

TEST_F(ProtocolRoutingTest, EachIdReachesTheHandlerOfItsRangeWithItsLocalId)
{
    // Takes the first and last id of each range and the neighbours outside. 0x400D is the last of
    // m_Files, with local id 0x400D - 0x4001 = 12, and 0x4017 the last of m_Voice, with local id
    // 9. Past the end, 0x4018 goes to the default handler, as do the three ids below 0x4000, which
    // makes 5 handled and 4 defaulted.
    SendIds({0x4000, 0x4001, 0x400D, 0x400E, 0x4017, 0x4018, 98, 0x3FFF, 0});
    std::vector<std::pair<uint16_t, std::thread::id>> defaults;
    ASSERT_TRUE(Eventually(
        [&]
        {
            DrainQueue();
            defaults = m_Default.Ids();
            return Handled() == 5 && defaults.size() == 4;
        }));
    ASSERT_EQ(m_Clock.Calls().size(), 1u);
    EXPECT_EQ(m_Clock.Calls()[0].m_LocalId, 0);
    ASSERT_EQ(m_Files.Calls().size(), 2u);
    EXPECT_EQ(m_Files.Calls()[0].m_LocalId, 0);
    EXPECT_EQ(m_Files.Calls()[1].m_LocalId, 12);
    ASSERT_EQ(m_Voice.Calls().size(), 2u);
    EXPECT_EQ(m_Voice.Calls()[0].m_LocalId, 0);
    EXPECT_EQ(m_Voice.Calls()[1].m_LocalId, 9);
    std::vector<uint16_t> defaultIds;
    for (const auto& [id, thread] : defaults)
    {
        defaultIds.push_back(id);
    }
    // The default handler must also see its ids in the order they were sent.
    EXPECT_EQ(defaultIds, (std::vector<uint16_t>{0x4018, 98, 0x3FFF, 0}));
}

TEST_F(ProtocolRoutingTest, InQueueModeOnlyRemoteFilesRunOnTheWorker)
{
    SendIds({0x4001, 0x4000, 0x400E, 5});
    ASSERT_TRUE(Eventually(
        [&]
        {
            DrainQueue();
            return Handled() + m_Default.Ids().size() == 4;
        }));
    const std::thread::id here = std::this_thread::get_id();
    // The id 0x4001 was handled without waiting for DrainQueue, so its thread differs from this
    // one; the other three ran here while draining.
    EXPECT_NE(m_Files.Calls()[0].m_Thread, here);
    ASSERT_EQ(m_Clock.Calls().size(), 1u);
    EXPECT_EQ(m_Clock.Calls()[0].m_Thread, here);
    ASSERT_EQ(m_Voice.Calls().size(), 1u);
    EXPECT_EQ(m_Voice.Calls()[0].m_Thread, here);
    ASSERT_EQ(m_Default.Ids().size(), 1u);
    EXPECT_EQ(m_Default.Ids()[0].second, here);
}

class ProtocolRoutingBeforeAdmission : public ProtocolRoutingTest
{
protected:
    void SetUp() override
    {
        // Cleared before the base SetUp, because the configure hook reads it while the connection
        // is being made.
        m_AdmitAtOnce = false;
        ProtocolRoutingTest::SetUp();
    }
};

TEST_F(ProtocolRoutingBeforeAdmission, EngineIdsAreDroppedUntilTheConnectionIsAdmitted)
{
    // Before admission m_Clock is not attached, while m_Notices, which takes no ids, already is.
    EXPECT_EQ(m_Clock.Attached(*m_Accepted), 0);
    EXPECT_EQ(m_Notices.Attached(*m_Accepted), 1);
    // The id 7 goes last as a marker: once the default handler has it, the two engine ids sent
    // before it have been dealt with.
    SendIds({0x4001, 0x4000, 7});
    ASSERT_TRUE(Eventually(
        [&]
        {
            DrainQueue();
            return m_Default.Ids().size() == 1;
        }));
    m_Manager.AdmitSocket(*m_Accepted);
    // The second call must change nothing, so the attach counts below stay at 1.
    m_Manager.AdmitSocket(*m_Accepted);
    EXPECT_EQ(m_Clock.Attached(*m_Accepted), 1);
    EXPECT_EQ(m_Files.Attached(*m_Accepted), 1);
    SendIds({0x4001, 0x4000});
    ASSERT_TRUE(Eventually(
        [&]
        {
            DrainQueue();
            return Handled() == 2;
        }));
    // The earlier two were never handled.
    EXPECT_EQ(m_Files.Calls().size(), 1u);
    EXPECT_EQ(m_Clock.Calls().size(), 1u);
}

TEST_F(ProtocolRoutingTest, TheEndOfAConnectionDetachesEveryHandlerOnce)
{
    m_Client.Shut();
    // The default handler's close is the signal to check, so the others must have been detached by
    // the time it is told.
    ASSERT_TRUE(Eventually([&] { return m_Default.m_Closed.load() == 1; }));
    for (FakeProtocolHandler* handler : {&m_Clock, &m_Files, &m_Voice, &m_Notices})
    {
        EXPECT_EQ(handler->Attached(*m_Accepted), 1);
        EXPECT_EQ(handler->Detached(*m_Accepted), 1);
    }
    EXPECT_EQ(m_Manager.GetHandlerData(&m_Clock, *m_Accepted), nullptr);
}

TEST_F(ProtocolRoutingTest, HandlerDataIsSetOnlyOnce)
{
    int first = 1;
    int second = 2;
    EXPECT_TRUE(m_Manager.SetHandlerData(*m_Accepted, &m_Clock, &first));
    // A second pointer for the same handler and socket is refused and the first one stays. The
    // slot of m_Voice is separate and still null, and m_Connection, the client's end, was never
    // attached to this manager.
    EXPECT_FALSE(m_Manager.SetHandlerData(*m_Accepted, &m_Clock, &second));
    EXPECT_EQ(m_Manager.GetHandlerData(&m_Clock, *m_Accepted), &first);
    EXPECT_EQ(m_Manager.GetHandlerData(&m_Voice, *m_Accepted), nullptr);
    EXPECT_FALSE(m_Manager.SetHandlerData(*m_Connection, &m_Clock, &first));
}

} // namespace

} // namespace Corvath::test

/*
 * Drives two peers over loopback, the client sending and the server collecting into an Inbox, and
 * checks what comes out at the far end. Packets arrive on the server's worker, so the tests poll
 * with Eventually and then read the inbox under its lock. A derived fixture switches the server to
 * a delivery queue and deferred closes, where nothing is handed over until the test thread drains.
 * The malformed streams are written through a raw socket, since a peer would frame its packets
 * properly.
 */
#include "Eventually.h"
#include "PacketFramingTestSupport.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace Corvath::test
{

namespace
{

// Collects what a peer receives.
struct Inbox
{
    std::mutex m_Lock;
    std::vector<Bytes> m_FromId;

    void Attach(PacketPeer& peer)
    {
        peer.m_OnPacket = [this](PacketizedSocket&, NetPacketRef packet)
        {
            const auto bytes = packet->GetBytes();
            const std::lock_guard lock(m_Lock);
            // Drops the two bytes of the length prefix, so images are compared from the id on.
            m_FromId.emplace_back(bytes.begin() + 2, bytes.end());
        };
    }
    size_t Count()
    {
        const std::lock_guard lock(m_Lock);
        return m_FromId.size();
    }
};

class PacketizedSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler and the configure hook have to be in place before Listen, because a
        // connection is configured and started as soon as it is accepted.
        m_Inbox.Attach(m_Server);
        m_Server.m_Configure = [this](PacketizedSocket& socket)
        {
            if (m_QueueOnServer)
            {
                // The values 7 and 9 come back as m_Value1 and m_Value2 of each queue entry, where
                // the queue test looks for them.
                socket.SetExtendedQueue(true, 7, 9);
                socket.SetDeliveryQueue(&m_Queue);
                socket.SetDeferredClose(true);
            }
        };
        const uint16_t port = m_Server.Listen();
        ASSERT_NE(port, 0);
        m_Connection = m_Client.Connect(port);
        ASSERT_NE(m_Connection, nullptr);
        // Connect returning proves the client's end only; the server may not have adopted its end
        // yet.
        ASSERT_TRUE(m_Server.WaitForConnections(1));
    }

    Inbox m_Inbox;
    // Declared before the peers, which release what it holds.
    PacketDeliveryQueue m_Queue;
    bool m_QueueOnServer = false;
    PacketPeer m_Server;
    PacketPeer m_Client;
    PacketizedSocket* m_Connection = nullptr;
};

TEST_F(PacketizedSocketTest, PacketsOfEverySizeArriveWholeAndInOrder)
{
    std::vector<Bytes> sent;
    // Prefix and id add 4 bytes: a payload of 252 gives an image of 256 bytes and 253 gives 257,
    // one on each side of the size above which packets are compressed. The largest, 65532, gives
    // 65536.
    for (const size_t payload : {0u, 1u, 252u, 253u, 4000u, 4084u, 20000u, 65532u})
    {
        NetPacketRef packet =
            PatternPacket(static_cast<uint16_t>(payload), payload, static_cast<uint8_t>(payload));
        // Copied before Send, so the expected bytes are those of the packet as built.
        const Bytes image = BytesOf(*packet);
        sent.emplace_back(image.begin() + 2, image.end());
        ASSERT_TRUE(m_Connection->Send(packet));
    }
    ASSERT_TRUE(Eventually([&] { return m_Inbox.Count() == sent.size(); }));
    const std::lock_guard lock(m_Inbox.m_Lock);
    EXPECT_EQ(m_Inbox.m_FromId, sent);
}

TEST_F(PacketizedSocketTest, APacketTooLargeForTheFrameIsNotSent)
{
    // The payload alone already has the size of the largest image, so the prefix and id push it
    // over. The small packet that follows shows that a refused send leaves the connection usable.
    EXPECT_FALSE(m_Connection->Send(PatternPacket(0x0001, PacketOps::kMaxImage)));
    EXPECT_TRUE(m_Connection->Send(PatternPacket(0x0002, 8)));
    ASSERT_TRUE(Eventually([&] { return m_Inbox.Count() == 1; }));
    const std::lock_guard lock(m_Inbox.m_Lock);
    EXPECT_EQ(m_Inbox.m_FromId[0][0], 0x02);
}

TEST_F(PacketizedSocketTest, OnePacketSentToManyIsFreedAfterItsLastSend)
{
    std::weak_ptr<NetPacket> watched;
    {
        NetPacketRef packet = PatternPacket(0x0077, 3000);
        watched = packet;
        // The null entry must be passed over without failing the call, and the connection listed
        // twice must get the packet twice, hence the count of 2 below.
        PacketizedSocket* const targets[] = {m_Connection, nullptr, m_Connection};
        ASSERT_TRUE(PacketizedSocket::SendToMany(packet, targets));
    }
    ASSERT_TRUE(Eventually([&] { return m_Inbox.Count() == 2; }));
    // The test's own reference ended with the block above, so expiry depends on the sends letting
    // go. That may come after the arrival, so it is polled for too.
    EXPECT_TRUE(Eventually([&] { return watched.expired(); }));
}

class PacketizedSocketQueueTest : public PacketizedSocketTest
{
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which makes the connection and so runs the hook that
        // reads this flag.
        m_QueueOnServer = true;
        PacketizedSocketTest::SetUp();
    }
};

TEST_F(PacketizedSocketQueueTest, AQueueAndADeferredCloseHandTheirWorkToTheThreadThatDrains)
{
    PacketizedSocket* const accepted = m_Server.Connections().front();
    PacketDeliveryQueue& queue = m_Queue;
    ASSERT_TRUE(m_Connection->Send(PatternPacket(0x0101, 10)));
    std::vector<PacketDeliveryQueue::Entry> entries;
    ASSERT_TRUE(Eventually(
        [&]
        {
            for (auto& entry : queue.TakeAll())
            {
                entries.push_back(std::move(entry));
            }
            return !entries.empty();
        }));
    EXPECT_EQ(m_Inbox.Count(), 0u);
    EXPECT_EQ(entries[0].m_Socket, accepted);
    EXPECT_EQ(entries[0].m_Value1, 7u);
    EXPECT_EQ(entries[0].m_Value2, 9u);
    // An entry carries a reference to its socket, which whoever takes the entry has to release.
    entries[0].m_Socket->Release();

    m_Connection->Close();
    ASSERT_TRUE(Eventually([&] { return accepted->GetLastError() != 0; }));
    // The error is known by now, but the close is not reported until DrainDeferredCloses runs.
    EXPECT_EQ(m_Server.Closed(), 0u);
    // The network thread records the error before it defers the close: drain until the close is there.
    EXPECT_TRUE(Eventually(
        [&]
        {
            m_Server.m_Operations.DrainDeferredCloses();
            return !m_Server.CloseErrors().empty();
        }));
    EXPECT_EQ(m_Server.CloseErrors(), std::vector<int>{platform::net::kErrorGracefulClose});
}

struct HostileStreamCase
{
    const char* m_Name;
    Bytes m_Stream;
};

class PacketizedSocketHostileTest : public ::testing::TestWithParam<HostileStreamCase>
{
};

TEST_P(PacketizedSocketHostileTest, AMalformedStreamClosesTheConnectionWithoutAPacket)
{
    PacketPeer server;
    Inbox inbox;
    inbox.Attach(server);
    const uint16_t port = server.Listen();
    const int raw = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(port);
    ASSERT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Bytes& stream = GetParam().m_Stream;
    ASSERT_EQ(send(raw, stream.data(), stream.size(), MSG_NOSIGNAL), static_cast<ssize_t>(stream.size()));
    // Bounds the recv below: a server that kept the connection open would make it return -1 after
    // ten seconds, where an orderly close gives 0.
    timeval timeout{10, 0};
    setsockopt(raw, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    uint8_t byte = 0;
    EXPECT_EQ(recv(raw, &byte, 1, 0), 0) << "the server must close the connection";
    close(raw);
    EXPECT_TRUE(Eventually([&] { return server.Closed() == 1; }));
    EXPECT_EQ(inbox.Count(), 0u);
}

// Lengths 0 and 1 are too short to hold the two-byte id. The broken image has a correct length, 6
// for FF FF, 01 00 and 12 34, so it fails only on inflating. The last one inflates well, but to an
// image whose own id is again 0xFFFF.
INSTANTIATE_TEST_SUITE_P(
    Streams, PacketizedSocketHostileTest,
    ::testing::Values(
        HostileStreamCase{"LengthZero", Bytes{0x00, 0x00, 0x00, 0x05, 0x01, 0x00}},
        HostileStreamCase{"LengthOne", Bytes{0x00, 0x01, 0x05}},
        HostileStreamCase{"BrokenCompressedImage", Bytes{0x00, 0x06, 0xFF, 0xFF, 0x01, 0x00, 0x12, 0x34}},
        HostileStreamCase{"InflatesToACompressedImage", CompressedFrame(Bytes{0, 0, 0xFF, 0xFF, 0, 0}, 0)}),
    [](const auto& info) { return std::string(info.param.m_Name); });

} // namespace

} // namespace Corvath::test

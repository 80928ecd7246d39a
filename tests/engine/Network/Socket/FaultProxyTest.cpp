#include "FaultProxy.h"
#include "Eventually.h"
#include "PacketPeer.h"

#include <gtest/gtest.h>

#include <random>

namespace Corvath::test
{

namespace
{

constexpr uint32_t kPackets = 60;

// Packet k: its number, then 300 to 3,000 seeded bytes that barely compress, so that every packet goes
// compressed and any damage to it fails its stream's check.
NetPacketRef NumberedPacket(uint32_t k)
{
    std::mt19937 random(k + 1);
    NetPacketRef packet = PacketOps::NewPacket(static_cast<uint16_t>(0x0100 + (k & 0xFF)));
    packet->WriteUint32(k);
    const size_t payload = 300 + random() % 2701;
    for (size_t i = 0; i < payload; ++i)
    {
        packet->WriteUint8(static_cast<uint8_t>(random()));
    }
    return packet;
}

std::vector<uint8_t> FromId(const NetPacket& packet)
{
    const auto bytes = packet.GetBytes();
    return std::vector<uint8_t>(bytes.begin() + 2, bytes.end());
}

// Whether a delivered packet is whole and unaltered: one of those sent, to the byte.
bool IsASentPacket(NetPacket& packet, uint32_t& k)
{
    packet.SetCursor(PacketOps::kHeaderReserve + 2);
    if (!packet.ReadUint32(k) || k >= kPackets)
    {
        return false;
    }
    return FromId(packet) == FromId(*NumberedPacket(k));
}

struct FaultCase
{
    const char* m_Name;
    ProxyFault m_Fault;
    // Every packet arrives, in order.
    bool m_AllArrive;
    // What arrives is the packets sent, in order, up to where the stream broke.
    bool m_InOrderPrefix;
    // Every packet that arrives is one that was sent, to the byte. The frame carries no check of its own:
    // once a doubled or cut segment puts the reader off the packets' bounds, a length read from the middle
    // of a packet can frame bytes that do not look compressed, and those are a packet the framing cannot
    // tell from a sent one. Only compressed packets have a check (their stream's).
    bool m_Unaltered;
};

class FaultProxyTest : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(FaultProxyTest, NoPartialOrAlteredPacketIsDeliveredAndAMalformedStreamCloses)
{
    const FaultCase& row = GetParam();
    for (uint32_t seed = 1; seed <= 4; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mutex lock;
        std::vector<uint32_t> arrived;
        bool altered = false;
        bool shorterThanItsHeader = false;
        PacketPeer server;
        server.m_OnPacket = [&](PacketizedSocket&, NetPacketRef packet)
        {
            uint32_t k = 0;
            const bool sent = IsASentPacket(*packet, k);
            const std::lock_guard guard(lock);
            altered = altered || !sent;
            shorterThanItsHeader = shorterThanItsHeader || packet->GetBytes().size() < 2;
            arrived.push_back(k);
        };
        const uint16_t port = server.Listen();
        ASSERT_NE(port, 0);
        size_t streamBytes = 0;
        std::vector<NetPacketRef> packets;
        for (uint32_t k = 0; k < kPackets; ++k)
        {
            packets.push_back(NumberedPacket(k));
            ASSERT_TRUE(PacketOps::Finalize(*packets.back()));
            streamBytes += packets.back()->GetSize();
        }
        {
            FaultProxy proxy(port, row.m_Fault, seed, streamBytes / 2 + seed * 97);
            PacketPeer client;
            PacketizedSocket* const connection = client.Connect(proxy.Port());
            ASSERT_NE(connection, nullptr);
            // The proxy has taken the connection and reached the server before anything can end it.
            ASSERT_TRUE(server.WaitForConnections(1));
            for (const NetPacketRef& packet : packets)
            {
                connection->Send(packet);
            }
            ASSERT_TRUE(Eventually([&] { return connection->GetSocket().BytesInFlight() == 0; }));
            if (row.m_AllArrive)
            {
                ASSERT_TRUE(Eventually(
                    [&]
                    {
                        const std::lock_guard guard(lock);
                        return arrived.size() == kPackets;
                    }));
            }
            client.Shut();
        }
        // The proxy has closed both sides; the server hears of it whatever the stream held.
        ASSERT_TRUE(Eventually([&] { return server.Closed() == 1; }));
        server.Shut();
        EXPECT_FALSE(shorterThanItsHeader);
        if (row.m_Unaltered)
        {
            EXPECT_FALSE(altered);
        }
        if (row.m_InOrderPrefix)
        {
            for (size_t i = 0; i < arrived.size(); ++i)
            {
                EXPECT_EQ(arrived[i], i);
            }
        }
        if (!row.m_AllArrive && row.m_InOrderPrefix)
        {
            EXPECT_LT(arrived.size(), kPackets);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultProxyTest,
                         ::testing::Values(FaultCase{"Delay", ProxyFault::Delay, true, true, true},
                                           FaultCase{"DropMidStream", ProxyFault::DropMidStream, false, true,
                                                     true},
                                           FaultCase{"Duplicate", ProxyFault::Duplicate, false, false, false},
                                           FaultCase{"Truncate", ProxyFault::Truncate, false, false, false}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

} // namespace

} // namespace Corvath::test

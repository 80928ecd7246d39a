#include "PacketPeer.h"
#include "PacketStream.h"
#include "SpawnSelf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace Corvath::test
{

namespace
{

// The sanitizers slow every packet tenfold or more; they check the same paths with fewer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr uint32_t kPackets = 20000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr uint32_t kPackets = 20000;
#else
constexpr uint32_t kPackets = 1000000;
#endif
#else
constexpr uint32_t kPackets = 1000000;
#endif

// The seed of what the listener sends to the connector with the index.
constexpr uint32_t kReplySeedBase = 100;
// Bytes queued on one socket before a sender waits, so that a fast sender's memory stays bounded.
constexpr uint32_t kMostInFlight = 4u << 20;

constexpr const char* kChildVariable = "QT_PACKET_EXCHANGE_CHILD";

// Sends the seeded stream, waiting whenever too much is queued.
void SendStream(PacketizedSocket& socket, uint32_t seed, uint32_t count, uint16_t firstId)
{
    PacketStream stream(seed);
    for (uint32_t i = 0; i < count; ++i)
    {
        NetPacketRef packet = stream.Next();
        if (i == 0)
        {
            packet->SetCursor(PacketOps::kHeaderReserve);
            packet->WriteUint16(firstId);
            packet->SetCursor(packet->GetSize());
        }
        while (socket.GetSocket().BytesInFlight() > kMostInFlight)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!socket.Send(packet))
        {
            return;
        }
    }
}

std::array<uint8_t, kSha1DigestSize> ExpectedDigest(uint32_t seed, uint32_t count, uint16_t firstId)
{
    PacketStream stream(seed);
    ImageDigest digest;
    for (uint32_t i = 0; i < count; ++i)
    {
        NetPacketRef packet = stream.Next();
        if (i == 0)
        {
            packet->SetCursor(PacketOps::kHeaderReserve);
            packet->WriteUint16(firstId);
        }
        digest.Add(*packet);
    }
    return digest.Result();
}

// A connector process: sends its stream, takes the listener's reply and exits 0 when the reply's digest
// is the one expected. The first packet's id tells the listener the connector's index.
int RunConnector(uint16_t port, uint32_t index)
{
    PacketPeer peer;
    ImageDigest received;
    std::mutex lock;
    peer.m_OnPacket = [&](PacketizedSocket&, NetPacketRef packet)
    {
        const std::lock_guard guard(lock);
        received.Add(*packet);
    };
    PacketizedSocket* const connection = peer.Connect(port);
    if (connection == nullptr)
    {
        return 2;
    }
    SendStream(*connection, index, kPackets, static_cast<uint16_t>(index));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        {
            const std::lock_guard guard(lock);
            if (received.Count() == kPackets)
            {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Leaving closes the connection, which drops whatever is still queued.
    while (connection->GetSocket().BytesInFlight() != 0 && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::lock_guard guard(lock);
    const bool equal =
        received.Count() == kPackets &&
        received.Result() == ExpectedDigest(kReplySeedBase + index, kPackets, static_cast<uint16_t>(index));
    return equal ? 0 : 1;
}

// The listener's side of one connection: the index from the first packet, then the digest of the rest.
struct ListenerConnection
{
    uint32_t m_Index = 0;
    ImageDigest m_Digest;
};

// Runs a connector instead of the tests when the process was started as one.
const bool kChildRan = []
{
    const char* const role = std::getenv(kChildVariable);
    if (role == nullptr)
    {
        return false;
    }
    unsigned port = 0;
    unsigned index = 0;
    if (std::sscanf(role, "%u:%u", &port, &index) != 2)
    {
        std::_Exit(3);
    }
    std::_Exit(RunConnector(static_cast<uint16_t>(port), index));
}();

pid_t StartConnector(uint16_t port, uint32_t index)
{
    const std::string variable =
        std::string(kChildVariable) + "=" + std::to_string(port) + ":" + std::to_string(index);
    return SpawnSelf(variable);
}

class PacketExchangeTest : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(PacketExchangeTest, ProcessesOnLoopbackExchangeEveryPacketWithEqualDigests)
{
    const uint32_t connectors = GetParam();
    PacketPeer listener;
    std::mutex lock;
    std::map<PacketizedSocket*, ListenerConnection> connections;
    std::vector<std::thread> repliers;
    listener.m_OnPacket = [&](PacketizedSocket& socket, NetPacketRef packet)
    {
        const std::lock_guard guard(lock);
        ListenerConnection& connection = connections[&socket];
        if (connection.m_Digest.Count() == 0)
        {
            packet->SetCursor(PacketOps::kHeaderReserve);
            uint16_t index = 0;
            packet->ReadUint16(index);
            connection.m_Index = index;
            socket.AddRef();
            repliers.emplace_back(
                [&socket, index]
                {
                    SendStream(socket, kReplySeedBase + index, kPackets, index);
                    socket.Release();
                });
        }
        connection.m_Digest.Add(*packet);
    };
    const uint16_t port = listener.Listen();
    ASSERT_NE(port, 0);
    std::vector<pid_t> children;
    for (uint32_t index = 1; index <= connectors; ++index)
    {
        children.push_back(StartConnector(port, index));
        ASSERT_GT(children.back(), 0);
    }
    for (const pid_t child : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a connector saw another stream";
    }
    for (std::thread& replier : repliers)
    {
        replier.join();
    }
    // What the connectors sent last may still be on its way through the worker.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const auto allArrived = [&]
    {
        const std::lock_guard guard(lock);
        size_t complete = 0;
        for (auto& entry : connections)
        {
            complete += entry.second.m_Digest.Count() == kPackets ? 1 : 0;
        }
        return complete == connectors;
    };
    while (!allArrived() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    {
        const std::lock_guard guard(lock);
        ASSERT_EQ(connections.size(), connectors);
        for (auto& [socket, connection] : connections)
        {
            SCOPED_TRACE(connection.m_Index);
            EXPECT_EQ(connection.m_Digest.Count(), kPackets);
            EXPECT_EQ(
                connection.m_Digest.Result(),
                ExpectedDigest(connection.m_Index, kPackets, static_cast<uint16_t>(connection.m_Index)));
        }
    }
    listener.Shut();
}

INSTANTIATE_TEST_SUITE_P(Connectors, PacketExchangeTest, ::testing::Values(1u, 3u),
                         [](const auto& info) { return std::to_string(info.param) + "Connectors"; });

} // namespace

} // namespace Corvath::test

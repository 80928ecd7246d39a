// Any bytes as the game messages a joined peer sends. Byte 0 picks the side under test: even, a host that a
// hand-driven client joins; odd, a client that joins a hand-driven host. The rest is a run of messages,
// each a 16-bit length and that many bytes, its id first. After the run the peer sends eight messages out
// of turn. The side under test must not crash, loop or allocate beyond the bound; its connection must stay
// joined until it closes it, and the eight must close it.

#include "FakeMainMenu.h"
#include "FuzzMemoryBound.h"
#include "HandHost.h"
#include "Network/NetJoinDigest.h"
#include "Network/NetMessageId.h"
#include "Network/NetPacketFields.h"
#include "Network/VandekNet.h"
#include "PacketPeer.h"
#include "System/SystemClock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

constexpr size_t kMostMessages = 64;
constexpr auto kBound = std::chrono::seconds(10);

void Fail(const char* what)
{
    std::fprintf(stderr, "game_message_fuzz: %s\n", what);
    std::abort();
}

std::vector<Corvath::NetPacketRef> Messages(const uint8_t* data, size_t size)
{
    std::vector<Corvath::NetPacketRef> messages;
    size_t at = 0;
    while (at + 2 <= size && messages.size() < kMostMessages)
    {
        const size_t length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        at += 2;
        if (length >= 2)
        {
            const uint16_t id = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
            Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, static_cast<uint32_t>(length));
            packet->WriteBytes(std::span<const uint8_t>(data + at + 2, length - 2));
            messages.push_back(packet);
        }
        at += length;
    }
    return messages;
}

// Polls until the condition holds, running the frame's work; false after the bound.
bool Until(const std::function<void()>& frame, const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + kBound;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
        {
            return false;
        }
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A client by hand: it joins with the empty password and keeps what the host sends.
struct SHandClient
{
    SHandClient()
    {
        m_Peer.m_OnPacket = [this](Corvath::PacketizedSocket&, Corvath::NetPacketRef packet)
        {
            uint16_t id = 0;
            packet->ReadUint16(id);
            const std::lock_guard lock(m_Lock);
            m_Received.push_back({id, packet});
        };
    }
    Corvath::NetPacketRef Take(uint16_t id)
    {
        const std::lock_guard lock(m_Lock);
        for (const auto& [received, packet] : m_Received)
        {
            if (received == id)
            {
                return packet;
            }
        }
        return nullptr;
    }

    Corvath::test::PacketPeer m_Peer;
    std::mutex m_Lock;
    std::vector<std::pair<uint16_t, Corvath::NetPacketRef>> m_Received;
};

void FuzzHost(const std::vector<Corvath::NetPacketRef>& messages)
{
    Corvath::SystemClock clock;
    FakeMainMenu menu;
    VandekNet host(clock);
    host.SetMainMenu(&menu);
    if (!host.Init("") || !host.BeginHosting(0, INADDR_LOOPBACK))
    {
        Fail("the host did not start");
    }
    SHandClient client;
    Corvath::PacketizedSocket* const socket = client.m_Peer.Connect(host.GetListenPort());
    if (socket == nullptr)
    {
        Fail("the hand client did not connect");
    }
    const auto frame = [&] { host.Update(); };
    socket->Send(HandHost::Handshake());
    if (!Until(frame, [&] { return client.Take(MSG_HANDSHAKE) != nullptr; }))
    {
        Fail("no handshake from the host");
    }
    socket->Send(Corvath::PacketOps::NewPacket(CLI_JOIN_REQUEST, 8));
    Corvath::NetPacketRef challenge;
    if (!Until(frame, [&] { return (challenge = client.Take(SRV_JOIN_CHALLENGE)) != nullptr; }))
    {
        Fail("no challenge from the host");
    }
    uint32_t value32 = 0;
    uint64_t value64 = 0;
    challenge->ReadUint32(value32);
    ReadNetUint64(*challenge, value64);
    Corvath::NetPacketRef response = Corvath::PacketOps::NewPacket(CLI_JOIN_CHALLENGE_RESPONSE, 32);
    response->WriteBytes(ChallengeResponseDigest(value32, value64, ""));
    socket->Send(response);
    if (!Until(frame, [&] { return host.GetJoinedConnections().size() == 1; }))
    {
        Fail("the hand client did not join");
    }
    for (const Corvath::NetPacketRef& message : messages)
    {
        socket->Send(message);
    }
    for (int i = 0; i < VandekNet::kViolationsToClose; ++i)
    {
        socket->Send(HandHost::Handshake()); // a second handshake
    }
    if (!Until(frame, [&] { return client.m_Peer.Closed() > 0; }))
    {
        Fail("the host did not close after the closing run");
    }
}

void FuzzClient(const std::vector<Corvath::NetPacketRef>& messages)
{
    Corvath::SystemClock clock;
    FakeMainMenu menu;
    VandekNet client(clock);
    client.SetMainMenu(&menu);
    client.SetJoinPassword(std::string());
    if (!client.Init(""))
    {
        Fail("the client did not start");
    }
    HandHost host;
    client.Join(Corvath::test::LoopbackAddress(host.Port()));
    const auto frame = [&] { client.Update(); };
    if (!Until(frame, [&] { return client.GetServerJoinState() == kJoinJoined; }))
    {
        Fail("the client did not join");
    }
    for (const Corvath::NetPacketRef& message : messages)
    {
        host.Send(message);
    }
    for (int i = 0; i < VandekNet::kViolationsToClose; ++i)
    {
        host.Send(HandHost::Challenge()); // a second challenge
    }
    const auto closedOrBack = [&]
    {
        const int32_t state = client.GetServerJoinState();
        if (state != kJoinJoined && state != kJoinNew)
        {
            Fail("the client's connection went back from joined");
        }
        return host.Closed();
    };
    if (!Until(frame, closedOrBack))
    {
        Fail("the client did not close after the closing run");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    if (size == 0)
    {
        return 0;
    }
    const std::vector<Corvath::NetPacketRef> messages = Messages(data + 1, size - 1);
    if ((data[0] & 1) == 0)
    {
        FuzzHost(messages);
    }
    else
    {
        FuzzClient(messages);
    }
    return 0;
}

#pragma once

#include "LoopbackAddress.h"

#include "Network/PacketizedSocket.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/Socket.h"

#include <arpa/inet.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Corvath::test
{

// The loopback address at the port (host order), under the name the engine's network tests know.
inline sockaddr_in LoopbackAddress(const uint16_t port)
{
    return platform::net::test::Loopback(port);
}

// One end of packet connections over loopback: it listens or connects, wraps every connection in a
// packetized socket and hands each packet received to `m_OnPacket` on the worker thread.
class PacketPeer : public platform::net::ISocketCallbacks, public PacketizedSocketCallbacks
{
public:
    using PacketHandler = std::function<void(PacketizedSocket& socket, NetPacketRef packet)>;

    PacketPeer() { m_Port.Start(); }
    ~PacketPeer() { Shut(); }

    // Listens on a free loopback port; returns it, 0 on failure.
    uint16_t Listen();
    // A connection to the port; null when it fails. The peer keeps it.
    PacketizedSocket* Connect(uint16_t port);
    // Waits until `count` connections are open (accepted or connected); false after a long bound.
    bool WaitForConnections(size_t count);
    std::vector<PacketizedSocket*> Connections();
    // Closes every connection and the listener, and stops the worker.
    void Shut();

    size_t Closed();
    std::vector<int> CloseErrors();

    PacketHandler m_OnPacket;
    // Runs on each new connection before it starts receiving, for the settings of a test.
    std::function<void(PacketizedSocket& socket)> m_Configure;
    PacketOps m_Operations;

    int OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock&, uint32_t,
                       const sockaddr_in*) override
    {
        return platform::net::kReceiveClose;
    }
    void OnSendCompleted(platform::net::Socket&, std::shared_ptr<const void>, int) override {}
    void OnConnectionEnded(platform::net::Socket&, int) override {}
    int OnAccepted(platform::net::Socket& listener, platform::net::Socket& accepted,
                   const sockaddr_in& peer) override;
    void OnPacket(PacketizedSocket& socket, NetPacketRef packet, void* user) override;
    void OnClosed(PacketizedSocket& socket, int error, void* user) override;

    platform::net::CompletionPort m_Port;

private:
    PacketizedSocket* Adopt(platform::net::Socket& socket);
    template <typename Read> auto Locked(Read read)
    {
        const std::lock_guard lock(m_Lock);
        return read();
    }

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    platform::net::Socket* m_Listener = nullptr;
    std::vector<PacketizedSocket*> m_Connections;
    size_t m_Closed = 0;
    std::vector<int> m_CloseErrors;
};

} // namespace Corvath::test

/*
 * Wraps each stream socket, accepted or connected, in a packetized socket by way of Adopt, which
 * configures it, lists it and then starts it. Results come back through callbacks: packets go to
 * the handler a test has set, and closes are counted along with their errors. The list and the
 * close records share m_Lock, and m_Changed wakes a thread waiting for connections. Shut undoes
 * this from the outside in: listener first, then connections, then the port.
 */
#include "PacketPeer.h"

#include <chrono>

namespace Corvath::test
{

uint16_t PacketPeer::Listen()
{
    m_Listener = platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
    if (m_Listener == nullptr)
    {
        return 0;
    }
    m_Listener->SetCallbacks(this);
    // Port 0 lets the system choose, so the number has to be read back with LocalPort. If a step
    // fails, m_Listener stays set and Shut still closes and releases it.
    if (!m_Listener->Bind(0, INADDR_LOOPBACK) || !m_Listener->Listen() || !m_Listener->Accept())
    {
        return 0;
    }
    return m_Listener->LocalPort();
}

PacketizedSocket* PacketPeer::Connect(uint16_t port)
{
    platform::net::Socket* const socket =
        platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
    if (socket == nullptr)
    {
        return nullptr;
    }
    std::mutex lock;
    std::condition_variable done;
    // Stays at -1 until the callback stores its code, so the wait can tell a connect still pending
    // from one that ended with 0, which is success, or an error above it.
    int result = -1;
    socket->Connect(LoopbackAddress(port),
                    [&](platform::net::Socket&, int error)
                    {
                        const std::lock_guard guard(lock);
                        result = error;
                        done.notify_all();
                    });
    {
        std::unique_lock guard(lock);
        done.wait_for(guard, std::chrono::seconds(20), [&] { return result >= 0; });
    }
    PacketizedSocket* const connection = result == 0 ? Adopt(*socket) : nullptr;
    if (connection == nullptr)
    {
        socket->Close();
    }
    socket->Release();
    return connection;
}

int PacketPeer::OnAccepted(platform::net::Socket&, platform::net::Socket& accepted, const sockaddr_in&)
{
    return Adopt(accepted) != nullptr ? 0 : platform::net::kAcceptRefuse;
}

PacketizedSocket* PacketPeer::Adopt(platform::net::Socket& socket)
{
    auto* const connection = new PacketizedSocket(socket, m_Operations);
    connection->SetCallbacks(this, nullptr);
    // The settings are applied before the connection is listed, so a thread that
    // WaitForConnections lets through finds it already configured.
    if (m_Configure)
    {
        m_Configure(*connection);
    }
    {
        const std::lock_guard lock(m_Lock);
        m_Connections.push_back(connection);
    }
    m_Changed.notify_all();
    connection->Start();
    return connection;
}

bool PacketPeer::WaitForConnections(size_t count)
{
    std::unique_lock lock(m_Lock);
    return m_Changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_Connections.size() >= count; });
}

std::vector<PacketizedSocket*> PacketPeer::Connections()
{
    return Locked([&] { return m_Connections; });
}

size_t PacketPeer::Closed()
{
    return Locked([&] { return m_Closed; });
}

std::vector<int> PacketPeer::CloseErrors()
{
    return Locked([&] { return m_CloseErrors; });
}

void PacketPeer::OnPacket(PacketizedSocket& socket, NetPacketRef packet, void*)
{
    if (m_OnPacket)
    {
        m_OnPacket(socket, std::move(packet));
    }
}

void PacketPeer::OnClosed(PacketizedSocket&, int error, void*)
{
    {
        const std::lock_guard lock(m_Lock);
        ++m_Closed;
        m_CloseErrors.push_back(error);
    }
    m_Changed.notify_all();
}

void PacketPeer::Shut()
{
    if (m_Listener != nullptr)
    {
        m_Listener->Close();
        m_Listener->Release();
        m_Listener = nullptr;
    }
    // Connections returns a copy, so m_Lock is free while Release runs. OnClosed takes that lock,
    // and a close reported on this thread would otherwise deadlock.
    for (PacketizedSocket* connection : Connections())
    {
        connection->Release();
    }
    Locked(
        [&]
        {
            m_Connections.clear();
            return 0;
        });
    m_Port.Stop();
}

} // namespace Corvath::test

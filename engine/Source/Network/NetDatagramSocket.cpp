/*
 * Owns one UDP socket and hands each datagram, with its sender's address, to the receiver given at
 * construction. Open closes any earlier socket first, and Close, which the destructor also runs,
 * detaches the callbacks before closing. With no socket open, SendTo returns false and LocalPort
 * returns 0.
 */
#include "Network/NetDatagramSocket.h"

#include "Network/NetLog.h"
#include "Toolbox/Log.h"

namespace Corvath
{

NetDatagramSocket::NetDatagramSocket(platform::net::CompletionPort& port, Receiver receiver)
    : m_Port(port), m_Receiver(std::move(receiver))
{
}

NetDatagramSocket::~NetDatagramSocket()
{
    Close();
}

bool NetDatagramSocket::Open(const uint16_t port, const uint32_t address)
{
    Close();
    platform::net::Socket* const socket =
        platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Datagram);
    if (socket == nullptr)
    {
        LogNetwork(LOG_ERR, "UDP socket: none could be made");
        return false;
    }
    // The options come before Bind because address reuse must be set by then.
    if (!socket->SetOption(platform::net::SocketOption::ReuseAddress, 1) ||
        !socket->SetOption(platform::net::SocketOption::Broadcast, 1) || !socket->Bind(port, address))
    {
        LogNetwork(LOG_ERR, "UDP socket: port %u cannot be had", port);
        socket->Release();
        return false;
    }
    // Set before receiving starts, so the first datagram has somewhere to go.
    socket->SetCallbacks(this);
    if (!socket->StartReceiving())
    {
        socket->SetCallbacks(nullptr);
        socket->Release();
        return false;
    }
    // Stored only once receiving has started, so a failed Open leaves m_Socket null.
    m_Socket = socket;
    return true;
}

uint16_t NetDatagramSocket::LocalPort() const
{
    return m_Socket != nullptr ? m_Socket->LocalPort() : 0;
}

bool NetDatagramSocket::SendTo(const sockaddr_in& to, const std::span<const uint8_t> bytes)
{
    // An oversized datagram is refused whole, not cut short.
    return m_Socket != nullptr && bytes.size() <= kMaxDatagram &&
           m_Socket->SendTo(bytes.data(), static_cast<uint32_t>(bytes.size()), to);
}

void NetDatagramSocket::Close()
{
    if (m_Socket == nullptr)
    {
        return;
    }
    m_Socket->SetCallbacks(nullptr);
    m_Socket->Close();
    m_Socket->Release();
    m_Socket = nullptr;
}

int NetDatagramSocket::OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock& block,
                                      const uint32_t count, const sockaddr_in* const from)
{
    LogNetwork(LOG_DEBUG, "Incoming UDP packet, %u bytes", count);
    if (from != nullptr && count <= kMaxDatagram)
    {
        // The span points into the receive block, which the next datagram reuses, so the receiver
        // must copy what it keeps.
        m_Receiver(*from, std::span<const uint8_t>(block.Data(), count));
    }
    // Every byte consumed: the next datagram starts the block again.
    return static_cast<int>(count);
}

} // namespace Corvath

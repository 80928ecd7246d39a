#pragma once

#include "platform/net/CompletionPort.h"
#include "platform/net/Socket.h"

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <span>

namespace Corvath
{

// A UDP socket on the session's completion port, for the datagrams of LAN discovery. What arrives goes to
// the receiver on the worker thread, with its sender; a datagram larger than kMaxDatagram is dropped there.
class NetDatagramSocket final : public platform::net::ISocketCallbacks
{
public:
    using Receiver = std::function<void(const sockaddr_in& from, std::span<const uint8_t> bytes)>;

    // Larger than any datagram of ours: what is longer was not ours, or was cut.
    static constexpr size_t kMaxDatagram = 1400;

    NetDatagramSocket(platform::net::CompletionPort& port, Receiver receiver);
    ~NetDatagramSocket();
    NetDatagramSocket(const NetDatagramSocket&) = delete;
    NetDatagramSocket& operator=(const NetDatagramSocket&) = delete;

    // Binds the port (0: any free one) of the address, host byte order, with address reuse and broadcast
    // sends allowed, and receives at once. False, leaving it closed, when any step fails.
    bool Open(uint16_t port, uint32_t address = INADDR_ANY);
    bool IsOpen() const { return m_Socket != nullptr; }
    uint16_t LocalPort() const;
    bool SendTo(const sockaddr_in& to, std::span<const uint8_t> bytes);
    // Waits for a receiver call that runs on the worker; none follows.
    void Close();

    int OnDataReceived(platform::net::Socket& socket, platform::net::ReceiveBlock& block, uint32_t count,
                       const sockaddr_in* from) override;
    void OnSendCompleted(platform::net::Socket&, std::shared_ptr<const void>, int) override {}
    void OnConnectionEnded(platform::net::Socket&, int) override {}

private:
    platform::net::CompletionPort& m_Port;
    const Receiver m_Receiver;
    platform::net::Socket* m_Socket = nullptr;
};

} // namespace Corvath

#pragma once

#include "Network/NetAddress.h"

#include <netinet/in.h>

namespace Corvath
{

// An IPv6 peer address, kept as the socket gave it: it can be compared and refused, not read from or
// written as text.
class NetIP6 final : public NetAddress
{
public:
    explicit NetIP6(const sockaddr_in6& address) : m_Address(address) {}

    const sockaddr* SocketAddress() const override { return reinterpret_cast<const sockaddr*>(&m_Address); }
    socklen_t SocketAddressLength() const override { return sizeof m_Address; }
    uint16_t Port() const override { return ntohs(m_Address.sin6_port); }
    void SetPort(const uint16_t port) override { m_Address.sin6_port = htons(port); }
    bool Parse(std::string_view) override { return false; }
    std::string Text() const override { return {}; }

private:
    sockaddr_in6 m_Address;
};

} // namespace Corvath

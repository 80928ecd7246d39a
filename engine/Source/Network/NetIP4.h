#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvath
{

// An IPv4 address and port, as the sockets take them.
class NetIP4
{
public:
    // From "host:port": a host name or a dotted address, a colon and a decimal port from 1 to 65535.
    // Null when the text does not parse or the name does not resolve to an IPv4 address.
    static std::unique_ptr<NetIP4> Create(std::string_view hostAndPort);

    const sockaddr* SocketAddress() const { return reinterpret_cast<const sockaddr*>(&m_Address); }
    socklen_t SocketAddressLength() const { return sizeof m_Address; }

    // The four bytes in decimal joined by ".", then ":" and the port when the port is not 0.
    std::string Text() const;

    // Makes this the IPv4 broadcast address 255.255.255.255 at the given port.
    void SetBroadcast(uint16_t port);

private:
    explicit NetIP4(const sockaddr_in& address) : m_Address(address) {}

    sockaddr_in m_Address;
};

} // namespace Corvath

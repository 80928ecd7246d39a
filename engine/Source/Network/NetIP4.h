#pragma once

#include "Network/NetAddress.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvath
{

// An IPv4 address and port, as the sockets take them.
class NetIP4 final : public NetAddress
{
public:
    // From "host:port" where a server must be named whole: a host name or a dotted address, a colon and a
    // decimal port from 1 to 65535. Null when the text does not parse or the name does not resolve to an
    // IPv4 address.
    static std::unique_ptr<NetIP4> Create(std::string_view hostAndPort);

    // 0.0.0.0, port 0.
    NetIP4();
    explicit NetIP4(const sockaddr_in& address) : m_Address(address) {}

    const sockaddr* SocketAddress() const override { return reinterpret_cast<const sockaddr*>(&m_Address); }
    socklen_t SocketAddressLength() const override { return sizeof m_Address; }
    uint16_t Port() const override { return ntohs(m_Address.sin_port); }
    void SetPort(uint16_t port) override;

    // A dotted address alone keeps the port; otherwise the last ":" parts a host, dotted or a name whose
    // first IPv4 address is taken, from a decimal port of 0 to 65535.
    bool Parse(std::string_view text) override;

    // The four bytes in decimal joined by ".", then ":" and the port when the port is not 0; kept until
    // the address changes.
    std::string Text() const override;

    // Makes this the IPv4 broadcast address 255.255.255.255 at the given port.
    void SetBroadcast(uint16_t port);

private:
    sockaddr_in m_Address;
    mutable std::string m_Text;
    mutable bool m_TextStale = true;
};

} // namespace Corvath

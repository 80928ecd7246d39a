#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvath
{

// A peer's address as the sockets take it: IPv4, the family the game connects with, or IPv6, which a peer
// may show up with.
class NetAddress
{
public:
    virtual ~NetAddress() = default;

    virtual const sockaddr* SocketAddress() const = 0;
    virtual socklen_t SocketAddressLength() const = 0;
    virtual uint16_t Port() const = 0;
    virtual void SetPort(uint16_t port) = 0;
    // Takes the address from text; false, and the address unchanged, when it does not read.
    virtual bool Parse(std::string_view text) = 0;
    virtual std::string Text() const = 0;
};

// An IPv4 address read from text as NetIP4::Parse reads it; null when it does not read.
std::unique_ptr<NetAddress> CreateIP4Address(std::string_view text);
// The same from wide text; null when any character lies outside 7-bit ASCII.
std::unique_ptr<NetAddress> CreateIP4Address(std::wstring_view text);
// A copy of a socket address of the IPv4 or IPv6 family; null for any other family or a short length.
std::unique_ptr<NetAddress> CreateAddress(const sockaddr* address, socklen_t length);

} // namespace Corvath

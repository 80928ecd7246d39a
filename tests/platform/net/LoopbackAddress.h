#pragma once

#include <arpa/inet.h>

#include <cstdint>

namespace platform::net::test
{

// The loopback address at the port (host order).
inline sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace platform::net::test

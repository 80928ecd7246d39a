#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An address typed on the Join page.
struct SJoinAddress
{
    uint32_t address = 0; // network order
    uint16_t port = 0;

    bool operator==(const SJoinAddress&) const = default;
};

// "a.b.c.d" or "a.b.c.d:port": four decimal parts 0-255 and a port of 1 to 65535 (defaultPort without
// one). Nothing for any other text, a host name included.
std::optional<SJoinAddress> ParseJoinAddress(std::string_view text, uint16_t defaultPort);

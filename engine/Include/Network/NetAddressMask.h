#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvath
{

// An IPv4 address with the mask of the bits that matter, both in network order: a ban-list entry.
struct NetAddressMask
{
    uint32_t m_Address = 0;
    uint32_t m_Mask = 0;

    bool operator==(const NetAddressMask&) const = default;
};

// "a.b.c.d/n": up to four decimal parts 0-255 (missing ones are 0) and an optional prefix length of 9 to
// 32 (32 without one). An empty text is 0.0.0.0 with the full mask. Nothing when the text is anything else.
std::optional<NetAddressMask> NetParseAddressMask(std::string_view text);

// The address's bytes up to the last one the mask touches, then "/n" unless the mask is full: 1.2.3.4/24
// is "1.2.3/24".
std::string NetFormatAddressMask(const NetAddressMask& entry);

} // namespace Corvath

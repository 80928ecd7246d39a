/*
 * Converts between ban-entry text such as "10.1/16" and an address with its mask. Parsing and
 * formatting work in host order, where the first part is the highest byte, while the entry itself
 * holds network order.
 */
#include "Network/NetAddressMask.h"

#include <arpa/inet.h>

#include <bit>
#include <charconv>

namespace Corvath
{

namespace
{
// Shorter prefixes would ban whole provider networks by one slip of the hand.
constexpr unsigned kShortestPrefix = 9;
constexpr unsigned kLongestPrefix = 32;

// A decimal number of digits only, at most `limit`.
bool ReadDecimal(std::string_view text, unsigned limit, unsigned& value)
{
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop == end refuses trailing characters, as in "12a".
    return !text.empty() && text.front() != '-' && text.front() != '+' && error == std::errc() &&
           stop == end && value <= limit;
}

// Up to four dotted parts, in host order; missing parts are 0.
bool ReadDottedParts(std::string_view text, uint32_t& address)
{
    address = 0;
    int parts = 0;
    for (;;)
    {
        const size_t dot = text.find('.');
        unsigned part = 0;
        // Refuses a fifth part, and also an empty one, as in "10..1" or "10.".
        if (parts == 4 || !ReadDecimal(text.substr(0, dot), 255, part))
        {
            return false;
        }
        // The first part lands in the top byte: "10.1" becomes 0x0A000000 | 0x00010000 =
        // 0x0A010000.
        address |= part << (8 * (3 - parts));
        ++parts;
        if (dot == std::string_view::npos)
        {
            return true;
        }
        text.remove_prefix(dot + 1);
    }
}

uint32_t PrefixMask(unsigned prefix)
{
    // Shifting a 32-bit value by 32 is undefined, hence the case for 0. A prefix of 9 gives
    // 0xFF800000.
    return prefix == 0 ? 0 : ~uint32_t{0} << (32 - prefix);
}
} // namespace

std::optional<NetAddressMask> NetParseAddressMask(std::string_view text)
{
    if (text.empty())
    {
        return NetAddressMask{0, ~uint32_t{0}};
    }
    const size_t slash = text.find('/');
    unsigned prefix = kLongestPrefix;
    if (slash != std::string_view::npos &&
        (!ReadDecimal(text.substr(slash + 1), kLongestPrefix, prefix) || prefix < kShortestPrefix))
    {
        return std::nullopt;
    }
    uint32_t address = 0;
    if (!ReadDottedParts(text.substr(0, slash), address))
    {
        return std::nullopt;
    }
    return NetAddressMask{htonl(address), htonl(PrefixMask(prefix))};
}

std::string NetFormatAddressMask(const NetAddressMask& entry)
{
    const uint32_t address = ntohl(entry.m_Address);
    const uint32_t mask = ntohl(entry.m_Mask);
    std::string text;
    for (int byte = 0; byte < 4; ++byte)
    {
        const int shift = 8 * (3 - byte);
        if (((mask >> shift) & 0xFF) == 0)
        {
            break;
        }
        if (byte > 0)
        {
            text += '.';
        }
        text += std::to_string((address >> shift) & 0xFF);
    }
    if (mask != ~uint32_t{0})
    {
        text += '/';
        text += std::to_string(std::popcount(mask));
    }
    return text;
}

} // namespace Corvath

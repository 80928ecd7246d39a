/*
 * Reads typed text as an IPv4 address with an optional port. The port after the first colon is cut
 * off and checked first; the four parts are then taken from the front and gathered into one
 * number, which is stored in network order.
 */
#include "Menu/MainMenu/MenuJoinAddress.h"

#include <charconv>
#include <cstring>

namespace
{
constexpr int kParts = 4;
constexpr uint32_t kMostPart = 255;
constexpr uint32_t kMostPort = 65535;

// A decimal number of at most 5 digits, the whole text; nothing for anything else.
std::optional<uint32_t> Number(const std::string_view text)
{
    // Five digits are enough for 65535 and reach at most 99999, so the value cannot overflow.
    if (text.empty() || text.size() > 5)
    {
        return std::nullopt;
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign or leading space and stops at the first character that is no digit,
    // so "12a" ends early and is refused.
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<SJoinAddress> ParseJoinAddress(std::string_view text, const uint16_t defaultPort)
{
    SJoinAddress parsed{0, defaultPort};
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos)
    {
        const std::optional<uint32_t> port = Number(text.substr(colon + 1));
        if (!port || *port == 0 || *port > kMostPort)
        {
            return std::nullopt;
        }
        parsed.port = static_cast<uint16_t>(*port);
        text = text.substr(0, colon);
    }
    uint32_t hostOrder = 0;
    for (int part = 0; part < kParts; ++part)
    {
        // The last part takes all that is left: "1.2.3.4.5" leaves "4.5", which Number refuses.
        const size_t dot = part + 1 < kParts ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
        {
            return std::nullopt;
        }
        const std::optional<uint32_t> value = Number(text.substr(0, dot));
        if (!value || *value > kMostPart)
        {
            return std::nullopt;
        }
        hostOrder = hostOrder << 8 | *value;
        text = dot < text.size() ? text.substr(dot + 1) : std::string_view();
    }
    // Network order: the first part in the lowest byte of memory.
    const unsigned char bytes[kParts] = {
        static_cast<unsigned char>(hostOrder >> 24), static_cast<unsigned char>(hostOrder >> 16),
        static_cast<unsigned char>(hostOrder >> 8), static_cast<unsigned char>(hostOrder)};
    std::memcpy(&parsed.address, bytes, sizeof(parsed.address));
    return parsed;
}

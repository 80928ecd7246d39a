/*
 * Finds colours by name for narrow and 16-bit text, ignoring the case of the letters A to Z. Both
 * overloads of NamedColour use one template that scans a fixed table and answers nothing for an
 * unknown name.
 */
#include "Graphics/NamedColours.h"

#include <array>
#include <type_traits>

namespace Corvath
{

namespace
{
// Names must be in lower case, since only the searched text is folded. Values hold alpha, red,
// green and blue from the top byte down.
constexpr std::array<SNamedColour, 13> kNamedColours{{
    {"white", 0xFFFFFFFF},
    {"red", 0xFFFF0000},
    {"green", 0xFF00FF00},
    {"blue", 0xFF0000FF},
    {"yellow", 0xFFFFFF00},
    {"purple", 0xFFFF00FF},
    {"cyan", 0xFF00FFFF},
    {"darkred", 0xFF800000},
    {"darkgreen", 0xFF008000},
    {"darkblue", 0xFF000080},
    {"orange", 0xFFFF8000},
    {"grey", 0xFF808080},
    {"black", 0xFF000000},
}};

// Letters compare without case; every other character, all 16 bits of it, exactly.
template <typename Char> bool SameLetter(const Char character, const char lowerCase)
{
    // Going through the unsigned type makes a char of -1 into 255 instead of 0xFFFFFFFF.
    const auto code = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(character));
    const uint32_t folded = code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    return folded == static_cast<uint32_t>(lowerCase);
}

template <typename Char> std::optional<uint32_t> FindNamedColour(const std::basic_string_view<Char> name)
{
    for (const SNamedColour& named : kNamedColours)
    {
        // Equal lengths keep the index within both names.
        bool same = name.size() == named.name.size();
        for (size_t index = 0; same && index < name.size(); ++index)
        {
            same = SameLetter(name[index], named.name[index]);
        }
        if (same)
        {
            return named.colour;
        }
    }
    return std::nullopt;
}
} // namespace

std::span<const SNamedColour> NamedColours()
{
    return kNamedColours;
}

std::optional<uint32_t> NamedColour(const std::string_view name)
{
    return FindNamedColour(name);
}

std::optional<uint32_t> NamedColour(const std::u16string_view name)
{
    return FindNamedColour(name);
}

} // namespace Corvath

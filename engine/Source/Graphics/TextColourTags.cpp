#include "Graphics/TextColourTags.h"

#include <array>

namespace Corvath
{

namespace
{
using platform::gpu::Color;

struct SNamedColour
{
    std::string_view name;
    Color colour;
};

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
    const auto code = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(character));
    const uint32_t folded = code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    return folded == static_cast<uint32_t>(lowerCase);
}

template <typename Char> std::optional<Color> NamedColour(const std::basic_string_view<Char> tag)
{
    for (const SNamedColour& named : kNamedColours)
    {
        bool same = tag.size() == named.name.size();
        for (size_t index = 0; same && index < tag.size(); ++index)
        {
            same = SameLetter(tag[index], named.name[index]);
        }
        if (same)
        {
            return named.colour;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> HexDigit(const char character)
{
    if (character >= '0' && character <= '9')
    {
        return static_cast<uint32_t>(character - '0');
    }
    if (character >= 'a' && character <= 'f')
    {
        return static_cast<uint32_t>(character - 'a' + 10);
    }
    if (character >= 'A' && character <= 'F')
    {
        return static_cast<uint32_t>(character - 'A' + 10);
    }
    return std::nullopt;
}

// "0x" and eight digits; anything after the eighth digit does not matter.
std::optional<Color> HexColour(const std::string_view tag)
{
    constexpr size_t kDigits = 8;
    if (tag.size() < 2 + kDigits || tag[0] != '0' || tag[1] != 'x')
    {
        return std::nullopt;
    }
    Color colour = 0;
    for (size_t index = 2; index < 2 + kDigits; ++index)
    {
        const std::optional<uint32_t> digit = HexDigit(tag[index]);
        if (!digit)
        {
            return std::nullopt;
        }
        colour = (colour << 4) | *digit;
    }
    return colour;
}

// The length of the tag's text when a ">" closes it within kMaxTagLength characters after the "<".
template <typename Char>
std::optional<size_t> ClosedTagLength(const std::basic_string_view<Char> text, const size_t opening)
{
    for (size_t length = 0; length <= kMaxTagLength; ++length)
    {
        const Char character = CharacterAt(text, opening + 1 + length);
        if (character == Char{'>'})
        {
            return length;
        }
        if (character == Char{0})
        {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<Color> TagColour(const std::string_view tag)
{
    const std::optional<Color> hex = HexColour(tag);
    return hex ? hex : NamedColour(tag);
}

std::optional<Color> TagColour(const std::u16string_view tag)
{
    return NamedColour(tag);
}

template <typename Char>
Char ReadTextCharacter(const std::basic_string_view<Char> text, size_t& position, const int32_t tagMode,
                       Color& colour)
{
    for (;;)
    {
        const Char character = CharacterAt(text, position);
        if (character == Char{0})
        {
            return character;
        }
        const std::optional<size_t> length = character == Char{'<'} && tagMode != kTagsIgnored
                                                 ? ClosedTagLength(text, position)
                                                 : std::nullopt;
        const std::optional<Color> tagged =
            length ? TagColour(text.substr(position + 1, *length)) : std::nullopt;
        if (!tagged)
        {
            ++position;
            return character;
        }
        colour = *tagged;
        // Shown: the tag's own characters follow as text, already in its colour.
        if (tagMode != kTagsHidden && tagMode != kTagsAsPlaceholder)
        {
            ++position;
            return character;
        }
        position += *length + 2;
        if (tagMode == kTagsAsPlaceholder)
        {
            return static_cast<Char>(kTagPlaceholder);
        }
    }
}

template char ReadTextCharacter(std::string_view, size_t&, int32_t, Color&);
template char16_t ReadTextCharacter(std::u16string_view, size_t&, int32_t, Color&);

} // namespace Corvath

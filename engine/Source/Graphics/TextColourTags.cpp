/*
 * Reads a text character by character while recognising colour tags. On a "<", ReadTextCharacter
 * looks for a near ">" and asks TagColour about the text between them; a tag with no known colour
 * is left as ordinary characters. The caller keeps the position and the colour between calls, so a
 * colour lasts until another tag changes it.
 */
#include "Graphics/TextColourTags.h"

#include "Graphics/NamedColours.h"

namespace Corvath
{

namespace
{
using platform::gpu::Color;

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
        // Each digit moves the earlier ones up by four bits, so the first of the eight ends in the
        // highest bits and "0x80FF0000" gives 0x80FF0000.
        colour = (colour << 4) | *digit;
    }
    return colour;
}

// The length of the tag's text when a ">" closes it within kMaxTagLength characters after the "<".
template <typename Char>
std::optional<size_t> ClosedTagLength(const std::basic_string_view<Char> text, const size_t opening)
{
    // For "<red>" the ">" is found at length 3. Fifteen characters may stand between the brackets,
    // so the last place tried is the sixteenth after the "<".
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
    // Hidden tags are skipped in a row before a character is returned: "<red><blue>x" gives x in
    // blue and leaves the position at 12.
    for (;;)
    {
        const Char character = CharacterAt(text, position);
        // The position stays on the zero, so further calls keep returning it.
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
        // The two extra places are the brackets, so "<red>" moves the position by 5.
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

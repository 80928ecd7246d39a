#pragma once

#include "platform/gpu/Colors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvath
{

// How a text treats colour tags: a "<", a colour, a ">", with at most kMaxTagLength characters between the
// brackets. A colour is one of the names white, red, green, blue, yellow, purple, cyan, darkred, darkgreen,
// darkblue, orange, grey and black in any letter case, or, in byte strings only, "0x" and eight hexadecimal
// digits (alpha, red, green, blue). In every mode but kTagsIgnored a tag switches the current colour.
enum ETagMode : int32_t
{
    kTagsHidden = 0,        // a tag is skipped
    kTagsAsPlaceholder = 1, // a tag reads as the one character kTagPlaceholder
    kTagsShown = 2,         // a tag's characters stay in the text (so does any mode above 3)
    kTagsIgnored = 3,       // "<" is an ordinary character
};

inline constexpr size_t kMaxTagLength = 15;
inline constexpr char16_t kTagPlaceholder = 27;
inline constexpr platform::gpu::Color kWhite = 0xFFFFFFFF;

// The colour that the text between a tag's brackets names, if it names one.
std::optional<platform::gpu::Color> TagColour(std::string_view tag);
std::optional<platform::gpu::Color> TagColour(std::u16string_view tag);

// The character of a text at a position (0 beyond its end or at a zero character, leaving the position as
// it is), moving the position past it. Tags are read as the mode says, and change the colour.
template <typename Char>
Char ReadTextCharacter(std::basic_string_view<Char> text, size_t& position, int32_t tagMode,
                       platform::gpu::Color& colour);

extern template char ReadTextCharacter(std::string_view, size_t&, int32_t, platform::gpu::Color&);
extern template char16_t ReadTextCharacter(std::u16string_view, size_t&, int32_t, platform::gpu::Color&);

// The character at a position, 0 beyond the end.
template <typename Char> Char CharacterAt(std::basic_string_view<Char> text, size_t position)
{
    return position < text.size() ? text[position] : Char{0};
}

} // namespace Corvath

#pragma once

#include "Graphics/TextVertex.h"

#include "platform/gpu/Colors.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Corvath
{

class CFont;

// The colours that the characters 0x80 to 0x8F select in an escape-coded text (of a 16-bit character, the
// low byte counts).
inline constexpr std::array<platform::gpu::Color, 16> kEscapePalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF0FF000, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

struct SEscapedText
{
    std::vector<SPlacedGlyph> m_Glyphs;
    float m_WidestLine = 0.0f;
    float m_Height = 0.0f; // the bottom of the last line
};

// Lays out a text with escape codes from the top left, y downwards, in font units (no text scale): "\\" is a
// backslash, "\#RRGGBB" switches to that opaque colour, a backslash before anything else is dropped, the
// characters 0x80 to 0x8F switch to a palette colour, a line feed or carriage return starts a new line.
// With a maximum width, a word that would cross it starts a new line, and so does a glyph.
template <typename Char>
SEscapedText LayOutEscapedText(std::basic_string_view<Char> text, const CFont& font,
                               std::optional<float> maximumWidth);

extern template SEscapedText LayOutEscapedText(std::string_view, const CFont&, std::optional<float>);
extern template SEscapedText LayOutEscapedText(std::u16string_view, const CFont&, std::optional<float>);

} // namespace Corvath

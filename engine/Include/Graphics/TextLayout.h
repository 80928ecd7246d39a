#pragma once

#include "Graphics/TextVertex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvath
{

class CFont;

enum ELineAlignment : int32_t
{
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
    kAlignJustified = 3,
};

// Block alignment kBlockCentred centres the lines on the text itself, kBlockBottom ends them at the bottom
// of the box; any other value starts them at the top of the box. Without a box height the lines are
// centred.
inline constexpr int32_t kBlockCentred = 1;
inline constexpr int32_t kBlockBottom = 2;

// Where and how a text is laid out. The box is centred on the origin with y upwards; sizes in text units.
struct STextBox
{
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_Scale = 1.0f;
    int32_t m_LineAlignment = kAlignLeft;
    int32_t m_BlockAlignment = 0;
    int32_t m_TagMode = 0; // an ETagMode
};

// One laid-out line: the positions of its first and last character (for the last line, of the text's end),
// its left edge and top, its size, and the advances its spaces and glyphs get.
struct STextLine
{
    uint32_t m_Start = 0;
    uint32_t m_End = 0;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_SpaceAdvance = 0.0f;
    float m_LetterSpacing = 0.0f;
};

struct STextLines
{
    std::vector<STextLine> m_Lines; // never empty
    float m_TotalHeight = 0.0f;
};

// The number of glyph quads the text needs: its characters, tags read as the mode says, that have a glyph.
template <typename Char>
uint32_t CountTextGlyphs(std::basic_string_view<Char> text, int32_t tagMode, const CFont& font);

// Breaks the text into lines that fit the box width, at the last space that fits or else inside a word; a
// line feed, a carriage return or the pair of the two ends a line. Justified lines that were wrapped get
// wider spaces and letter spacing so that they fill the box.
template <typename Char>
STextLines BreakTextLines(std::basic_string_view<Char> text, const STextBox& box, const CFont& font);

// One glyph per character with a glyph, line by line, the colour following the tags.
template <typename Char>
std::vector<SPlacedGlyph> PlaceLineGlyphs(std::basic_string_view<Char> text, const STextLines& lines,
                                          const STextBox& box, const CFont& font);

// Where to cut the text so that the given line of it, then an ellipsis of the given width, fit the box
// width: after the last character of the line that leaves room for the ellipsis, or at the line's start.
template <typename Char>
size_t EllipsisCut(std::basic_string_view<Char> text, const STextLine& line, const STextBox& box,
                   const CFont& font, float ellipsisWidth);

extern template uint32_t CountTextGlyphs(std::string_view, int32_t, const CFont&);
extern template uint32_t CountTextGlyphs(std::u16string_view, int32_t, const CFont&);
extern template STextLines BreakTextLines(std::string_view, const STextBox&, const CFont&);
extern template STextLines BreakTextLines(std::u16string_view, const STextBox&, const CFont&);
extern template std::vector<SPlacedGlyph> PlaceLineGlyphs(std::string_view, const STextLines&,
                                                          const STextBox&, const CFont&);
extern template std::vector<SPlacedGlyph> PlaceLineGlyphs(std::u16string_view, const STextLines&,
                                                          const STextBox&, const CFont&);
extern template size_t EllipsisCut(std::string_view, const STextLine&, const STextBox&, const CFont&, float);
extern template size_t EllipsisCut(std::u16string_view, const STextLine&, const STextBox&, const CFont&,
                                   float);

} // namespace Corvath

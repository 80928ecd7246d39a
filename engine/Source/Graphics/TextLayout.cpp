/*
 * Breaks a text into lines for a box and places its glyphs, with the box centre at the origin and
 * y upwards. BreakTextLines lets EndLine find where each line stops, sets its left edge and
 * justification, and at last places the lines vertically. PlaceLineGlyphs and EllipsisCut read the
 * text again over a line's range, so they need the same text, box and font that the lines were
 * made with.
 */
#include "Graphics/TextLayout.h"

#include "Graphics/Font.h"
#include "Graphics/TextColourTags.h"

#include "TextCharacters.h"

#include <optional>

namespace Corvath
{

namespace
{
using platform::gpu::Color;

// How far a line has got: the pen's x, the position after the last character taken, and what it holds.
struct SLineProgress
{
    float m_X = 0.0f;
    size_t m_Position = 0;
    uint32_t m_Spaces = 0;
    uint32_t m_Glyphs = 0;
};

enum class ELineEnding
{
    TextEnd,
    LineBreak,
    Wrap,
};

struct SLineEnd
{
    SLineProgress m_Progress;
    ELineEnding m_Ending = ELineEnding::TextEnd;
};

// A line feed or carriage return ends the line; the other one of the two right after it goes with it.
template <typename Char>
void TakePairedLineBreak(const std::basic_string_view<Char> text, const Char lineBreak, size_t& position)
{
    // "\r\n" ends one line, while "\n\n" ends two, the second of them empty.
    const Char next = CharacterAt(text, position);
    if (IsLineBreak(next) && next != lineBreak)
    {
        ++position;
    }
}

// Reads on until the text ends, a line break comes or the pen reaches the limit. A wrap goes back
// to the last word gap, failing that to the last character that fitted, and otherwise keeps the
// character just read, so the caller moves on by at least one.
template <typename Char>
SLineEnd EndLine(const std::basic_string_view<Char> text, const size_t start, const float spaceAdvance,
                 const STextBox& box, const CFont& font, Color& colour)
{
    const bool justified = box.m_LineAlignment == kAlignJustified;
    // A justified line's width includes the space it wraps at, so its limit is one space wider
    // than the box.
    const float limit = justified ? box.m_Width + spaceAdvance : box.m_Width;
    SLineProgress now{0.0f, start, 0, 0};
    std::optional<SLineProgress> wordGap;
    std::optional<SLineProgress> lastFit;
    for (;;)
    {
        const Char character = ReadTextCharacter(text, now.m_Position, box.m_TagMode, colour);
        if (character == Char{0})
        {
            return {now, ELineEnding::TextEnd};
        }
        if (IsLineBreak(character))
        {
            TakePairedLineBreak(text, character, now.m_Position);
            return {now, ELineEnding::LineBreak};
        }
        if (character == Char{' '})
        {
            ++now.m_Spaces;
            // The position is already past the space, so the next line starts with the word. Other
            // alignments leave this space out of the line's width.
            wordGap = SLineProgress{justified ? now.m_X + spaceAdvance : now.m_X, now.m_Position,
                                    now.m_Spaces, now.m_Glyphs};
            now.m_X += spaceAdvance;
        }
        else if (const STextureRect* const glyph = GlyphOf(font, character))
        {
            now.m_X += font.GlyphWidth(*glyph, box.m_Scale);
            ++now.m_Glyphs;
        }
        if (now.m_X >= limit)
        {
            // A gap at x 0 has nothing in front of it, so wrapping there would make an empty line.
            if (wordGap && wordGap->m_X > 0.0f)
            {
                return {*wordGap, ELineEnding::Wrap};
            }
            if (lastFit && lastFit->m_X > 0.0f)
            {
                return {*lastFit, ELineEnding::Wrap};
            }
            // A single character wider than the box.
            return {now, ELineEnding::Wrap};
        }
        lastFit = now;
    }
}

// A wrapped justified line fills the box: half the slack widens the gaps between words, the rest goes
// between the glyphs.
void Justify(STextLine& line, const SLineProgress& end, const float limit)
{
    // The width includes the space at the wrap, so one space fewer is stretched. With box 100,
    // space 10, width 90, two spaces and four glyphs, the slack is 20: the word gap grows by 10
    // and each of the three glyph gaps by 10/3, so the last glyph ends at 100.
    float slack = limit - line.m_Width;
    if (end.m_Spaces > 1)
    {
        line.m_SpaceAdvance += (slack / 2.0f) / static_cast<float>(end.m_Spaces - 1);
        slack /= 2.0f;
    }
    if (end.m_Glyphs > 1)
    {
        line.m_LetterSpacing = slack / static_cast<float>(end.m_Glyphs - 1);
    }
}

// The edge is measured from the box centre. In a box 200 wide, a line of 50 starts at -100 on the
// left, -25 centred and 50 on the right; a justified line takes the left case.
float LineLeft(const STextBox& box, const float width)
{
    if (box.m_Width <= 0.0f)
    {
        return -box.m_Width / 2.0f;
    }
    switch (box.m_LineAlignment)
    {
    case kAlignCentre:
        return -width / 2.0f;
    case kAlignRight:
        return box.m_Width / 2.0f - width;
    default:
        return -box.m_Width / 2.0f;
    }
}

// In a box 100 high, lines of 40 in total start at 50 by default, at 20 when centred and at -10 at
// the bottom, where they end at -50.
void PlaceLinesVertically(STextLines& lines, const STextBox& box)
{
    for (const STextLine& line : lines.m_Lines)
    {
        lines.m_TotalHeight += line.m_Height;
    }
    const bool centred = box.m_BlockAlignment == kBlockCentred || box.m_Height <= 0.0f;
    float top = box.m_Height / 2.0f;
    if (centred)
    {
        top = lines.m_TotalHeight / 2.0f;
    }
    else if (box.m_BlockAlignment == kBlockBottom)
    {
        top = lines.m_TotalHeight - box.m_Height / 2.0f;
    }
    for (STextLine& line : lines.m_Lines)
    {
        line.m_Y = top;
        top -= line.m_Height;
    }
}
} // namespace

template <typename Char>
uint32_t CountTextGlyphs(const std::basic_string_view<Char> text, const int32_t tagMode, const CFont& font)
{
    Color colour = kWhite;
    uint32_t count = 0;
    size_t position = 0;
    for (Char character = ReadTextCharacter(text, position, tagMode, colour); character != Char{0};
         character = ReadTextCharacter(text, position, tagMode, colour))
    {
        // The same glyph test as in PlaceLineGlyphs, so a buffer of this size holds the glyphs
        // placed later.
        count += GlyphOf(font, character) != nullptr ? 1 : 0;
    }
    return count;
}

template <typename Char>
STextLines BreakTextLines(const std::basic_string_view<Char> text, const STextBox& box, const CFont& font)
{
    STextLines lines;
    // Breaking ignores the colour, but ReadTextCharacter needs one to write to.
    Color colour = kWhite;
    size_t position = 0;
    ELineEnding ending = ELineEnding::TextEnd;
    // An empty text still makes one line, and a break at the very end of the text adds no line
    // after it.
    do
    {
        STextLine line;
        line.m_Start = static_cast<uint32_t>(position);
        line.m_SpaceAdvance = font.GetSpaceWidth() * box.m_Scale;
        const SLineEnd end = EndLine(text, position, line.m_SpaceAdvance, box, font, colour);
        ending = end.m_Ending;
        position = end.m_Progress.m_Position;
        line.m_Width = end.m_Progress.m_X;
        line.m_Height = font.GetLineHeight() * box.m_Scale;
        // The end is inclusive: "ab cd" wrapped at its space gives 2, the space's index. At the
        // end of the text it is the position where reading gives zero, which stops the loops over
        // the line.
        line.m_End = static_cast<uint32_t>(ending == ELineEnding::TextEnd ? position : position - 1);
        line.m_X = LineLeft(box, line.m_Width);
        if (box.m_LineAlignment == kAlignJustified && box.m_Width > 0.0f && ending == ELineEnding::Wrap)
        {
            Justify(line, end.m_Progress, box.m_Width + font.GetSpaceWidth() * box.m_Scale);
        }
        lines.m_Lines.push_back(line);
    } while (ending != ELineEnding::TextEnd && CharacterAt(text, position) != Char{0});
    PlaceLinesVertically(lines, box);
    return lines;
}

template <typename Char>
std::vector<SPlacedGlyph> PlaceLineGlyphs(const std::basic_string_view<Char> text, const STextLines& lines,
                                          const STextBox& box, const CFont& font)
{
    std::vector<SPlacedGlyph> placed;
    const float glyphHeight = font.GlyphHeight(*font.FindGlyph('!'), box.m_Scale);
    // Set once outside the line loop, so a tag's colour carries over to the following lines.
    Color colour = kWhite;
    float top = lines.m_Lines.empty() ? 0.0f : lines.m_Lines.front().m_Y;
    for (const STextLine& line : lines.m_Lines)
    {
        const float bottom = top - glyphHeight;
        float x = line.m_X;
        size_t position = line.m_Start;
        while (position <= line.m_End)
        {
            const Char character = ReadTextCharacter(text, position, box.m_TagMode, colour);
            if (character == Char{0} || IsLineBreak(character))
            {
                break;
            }
            if (const STextureRect* const glyph = GlyphOf(font, character))
            {
                const float width = font.GlyphWidth(*glyph, box.m_Scale);
                placed.push_back({x, x + width, top, bottom, *glyph, colour});
            }
            x += AdvanceOnLine(character, line, font, box.m_Scale);
        }
        top = bottom;
    }
    return placed;
}

// Finds how much of the text can stay in front of an ellipsis. With characters of 30, an ellipsis
// of 13 and a box of 100, two characters reach 73 and three 103, so a line starting at 0 is cut at
// 2. If not even one fits, the cut is the line's start.
template <typename Char>
size_t EllipsisCut(const std::basic_string_view<Char> text, const STextLine& line, const STextBox& box,
                   const CFont& font, const float ellipsisWidth)
{
    Color colour = kWhite;
    size_t cut = line.m_Start;
    size_t position = line.m_Start;
    float x = 0.0f;
    while (position <= line.m_End)
    {
        const Char character = ReadTextCharacter(text, position, box.m_TagMode, colour);
        if (character == Char{0} || IsLineBreak(character))
        {
            break;
        }
        x += AdvanceOnLine(character, line, font, box.m_Scale);
        if (!(x + ellipsisWidth < box.m_Width))
        {
            break;
        }
        cut = position;
    }
    return cut;
}

template uint32_t CountTextGlyphs(std::string_view, int32_t, const CFont&);
template uint32_t CountTextGlyphs(std::u16string_view, int32_t, const CFont&);
template STextLines BreakTextLines(std::string_view, const STextBox&, const CFont&);
template STextLines BreakTextLines(std::u16string_view, const STextBox&, const CFont&);
template std::vector<SPlacedGlyph> PlaceLineGlyphs(std::string_view, const STextLines&, const STextBox&,
                                                   const CFont&);
template std::vector<SPlacedGlyph> PlaceLineGlyphs(std::u16string_view, const STextLines&, const STextBox&,
                                                   const CFont&);
template size_t EllipsisCut(std::string_view, const STextLine&, const STextBox&, const CFont&, float);
template size_t EllipsisCut(std::u16string_view, const STextLine&, const STextBox&, const CFont&, float);

} // namespace Corvath

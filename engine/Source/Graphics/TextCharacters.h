#pragma once

#include "Graphics/Font.h"
#include "Graphics/TextLayout.h"

#include <cstdint>

namespace Corvath
{

// The glyph of a character: a 16-bit character is drawn with the glyph of its low byte.
template <typename Char> const STextureRect* GlyphOf(const CFont& font, const Char character)
{
    return font.FindGlyph(static_cast<uint8_t>(character));
}

template <typename Char> bool IsLineBreak(const Char character)
{
    return character == Char{'\n'} || character == Char{'\r'};
}

// How far a character moves the pen on a line of the main layout.
template <typename Char>
float AdvanceOnLine(const Char character, const STextLine& line, const CFont& font, const float scale)
{
    if (character == Char{' '})
    {
        return line.m_SpaceAdvance;
    }
    const STextureRect* const glyph = GlyphOf(font, character);
    return glyph != nullptr ? font.GlyphWidth(*glyph, scale) + line.m_LetterSpacing : 0.0f;
}

} // namespace Corvath

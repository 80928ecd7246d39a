#pragma once

#include "Graphics/XFNTFile.h"

#include <cstring>
#include <string>

// Font files written by the tests: the magic, then every glyph's rectangle as four little-endian floats.

// Every glyph the same square of side / 10 at the page's top left, so that a glyph is one unit wide and
// high at text scale 1 (the capital letter's height sets the unit); "W" is six units wide.
inline Corvath::GlyphTable TestGlyphs()
{
    Corvath::GlyphTable glyphs{};
    for (Corvath::STextureRect& glyph : glyphs)
    {
        glyph = {0.0f, 0.0f, 0.1f, 0.1f};
    }
    glyphs['W' - Corvath::kFirstGlyphCharacter] = {0.0f, 0.0f, 0.6f, 0.1f};
    return glyphs;
}

inline std::string FontFileBytes(const Corvath::GlyphTable& glyphs, const std::string& magic = "XF01")
{
    std::string bytes = magic;
    for (const Corvath::STextureRect& glyph : glyphs)
    {
        for (const float value : {glyph.m_U0, glyph.m_V0, glyph.m_U1, glyph.m_V1})
        {
            uint32_t word = 0;
            std::memcpy(&word, &value, sizeof(word));
            for (int shift = 0; shift < 32; shift += 8)
            {
                bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
            }
        }
    }
    return bytes;
}

/*
 * Lays out escape-coded text in one pass, turning it into placed glyphs with their colours.
 * LayOutEscapedText makes a CEscapedLayout and runs it; Run hands each position to Take, which
 * deals with one character or escape and returns where to go on. The pen, the line top and the
 * current colour are shared by these steps, and words are measured ahead only when a maximum width
 * is set.
 */
#include "Graphics/TextEscapeLayout.h"

#include "Graphics/Font.h"
#include "Graphics/TextColourTags.h"

#include "TextCharacters.h"

#include <algorithm>

namespace Corvath
{

namespace
{
using platform::gpu::Color;

constexpr uint8_t kFirstPaletteCode = 0x80;
constexpr size_t kColourDigits = 6;

template <typename Char> std::optional<uint32_t> HexValue(const Char character)
{
    if (character >= Char{'0'} && character <= Char{'9'})
    {
        return static_cast<uint32_t>(character - Char{'0'});
    }
    if (character >= Char{'a'} && character <= Char{'f'})
    {
        return static_cast<uint32_t>(character - Char{'a'} + 10);
    }
    if (character >= Char{'A'} && character <= Char{'F'})
    {
        return static_cast<uint32_t>(character - Char{'A'} + 10);
    }
    return std::nullopt;
}

// Six digits fill the low 24 bits from the top, under an opaque alpha: "FF8000" gives 0xFFFF8000.
// One unreadable or absent digit gives no colour.
template <typename Char>
std::optional<Color> EscapedColour(const std::basic_string_view<Char> text, const size_t firstDigit)
{
    Color colour = 0xFF000000;
    for (size_t index = 0; index < kColourDigits; ++index)
    {
        const std::optional<uint32_t> digit = HexValue(CharacterAt(text, firstDigit + index));
        if (!digit)
        {
            return std::nullopt;
        }
        colour |= *digit << (4 * (kColourDigits - 1 - index));
    }
    return colour;
}

template <typename Char> std::optional<Color> PaletteColour(const Char character)
{
    const auto code = static_cast<uint8_t>(character);
    if (code < kFirstPaletteCode || code >= kFirstPaletteCode + kEscapePalette.size())
    {
        return std::nullopt;
    }
    // Code 0x85 selects entry 5, which is 0xFF800080.
    return kEscapePalette[code - kFirstPaletteCode];
}

// Holds the state of one layout. Run moves the result out, so an object is good for one run.
template <typename Char> class CEscapedLayout
{
public:
    // Lines are as high as the font's exclamation mark at scale 1, so the font must have that
    // glyph.
    CEscapedLayout(const std::basic_string_view<Char> text, const CFont& font,
                   const std::optional<float> maximumWidth)
        : m_Text(text), m_Font(font), m_MaximumWidth(maximumWidth),
          m_LineHeight(font.GlyphHeight(*font.FindGlyph('!'), 1.0f))
    {
    }

    SEscapedText Run()
    {
        size_t position = 0;
        while (CharacterAt(m_Text, position) != Char{0})
        {
            position = Take(position);
        }
        // The last line counts in full, so an empty text is one line high.
        m_Result.m_Height = m_Top + m_LineHeight;
        return std::move(m_Result);
    }

private:
    // Handles the character at the position; the position of the next one.
    size_t Take(const size_t position)
    {
        const Char character = m_Text[position];
        if (character == Char{'\\'})
        {
            return TakeEscape(position);
        }
        // Palette codes are tested before glyphs, so they are not drawn even if the font has a
        // glyph for them.
        if (const std::optional<Color> colour = PaletteColour(character))
        {
            m_Colour = *colour;
        }
        else if (IsLineBreak(character))
        {
            NewLine();
        }
        else if (character == Char{' '})
        {
            TakeSpace(position);
        }
        else if (const STextureRect* const glyph = GlyphOf(m_Font, character))
        {
            TakeGlyph(*glyph);
        }
        return position + 1;
    }

    size_t TakeEscape(const size_t backslash)
    {
        const Char next = CharacterAt(m_Text, backslash + 1);
        if (next == Char{'\\'})
        {
            TakeGlyph(*m_Font.FindGlyph('\\'));
            return backslash + 2;
        }
        if (next == Char{'#'})
        {
            if (const std::optional<Color> colour = EscapedColour(m_Text, backslash + 2))
            {
                m_Colour = *colour;
                return backslash + 2 + kColourDigits;
            }
        }
        // Only the backslash is passed over, so the next character is handled as usual; a "#"
        // without six valid digits gets here too.
        return backslash + 1;
    }

    void TakeSpace(const size_t position)
    {
        if (!m_MaximumWidth)
        {
            Advance(m_Font.GetSpaceWidth());
            return;
        }
        // When wrapping, a space at the start of a line takes no room.
        if (m_X == 0.0f)
        {
            return;
        }
        Advance(m_Font.GetSpaceWidth());
        // The space is already counted. At 60 of 100 with a space of 10, a word of 30 ends exactly
        // at 100 and stays, while one of 31 moves to a new line.
        if (m_X + WordWidth(position + 1) > *m_MaximumWidth)
        {
            NewLine();
        }
    }

    void TakeGlyph(const STextureRect& glyph)
    {
        const float width = m_Font.GlyphWidth(glyph, 1.0f);
        // A glyph too wide for the maximum is still placed at the start of a line, where breaking
        // would only add an empty line.
        if (m_MaximumWidth && m_X > 0.0f && m_X + width > *m_MaximumWidth)
        {
            NewLine();
        }
        m_Result.m_Glyphs.push_back({m_X, m_X + width, m_Top, m_Top + m_LineHeight, glyph, m_Colour});
        Advance(width);
    }

    // The characters up to the next space or the end; characters from 0x80 on count nothing.
    float WordWidth(size_t position) const
    {
        float width = 0.0f;
        for (Char character = CharacterAt(m_Text, position); character != Char{0} && character != Char{' '};
             character = CharacterAt(m_Text, ++position))
        {
            const STextureRect* const glyph = GlyphOf(m_Font, character);
            width += glyph != nullptr ? m_Font.GlyphWidth(*glyph, 1.0f) : 0.0f;
        }
        return width;
    }

    void Advance(const float width)
    {
        m_X += width;
        m_Result.m_WidestLine = std::max(m_Result.m_WidestLine, m_X);
    }

    void NewLine()
    {
        // The colour is left alone and carries over to the new line.
        m_X = 0.0f;
        m_Top += m_LineHeight;
    }

    const std::basic_string_view<Char> m_Text;
    const CFont& m_Font;
    const std::optional<float> m_MaximumWidth;
    const float m_LineHeight;
    float m_X = 0.0f;
    float m_Top = 0.0f;
    Color m_Colour = kWhite;
    SEscapedText m_Result;
};
} // namespace

template <typename Char>
SEscapedText LayOutEscapedText(const std::basic_string_view<Char> text, const CFont& font,
                               const std::optional<float> maximumWidth)
{
    return CEscapedLayout<Char>(text, font, maximumWidth).Run();
}

template SEscapedText LayOutEscapedText(std::string_view, const CFont&, std::optional<float>);
template SEscapedText LayOutEscapedText(std::u16string_view, const CFont&, std::optional<float>);

} // namespace Corvath

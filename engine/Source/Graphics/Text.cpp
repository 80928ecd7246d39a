/*
 * Turns a string into textured glyph quads in a vertex buffer, to be drawn as a triangle list with
 * the font's material. SetText breaks lines in a box and reads colour tags, while the two simple
 * setters read escape codes; both ways make room with EnsureCapacity, then fill the buffer through
 * WriteGlyphs. A font must be set before a text, or the setters return false. The text, lines and
 * box that SetText keeps answer later questions about character positions.
 */
#include "Graphics/Text.h"

#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/TextEscapeLayout.h"
#include "Graphics/TextPositions.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <limits>

namespace Corvath
{

namespace
{
// Three periods plus a quarter of a period's width as margin: at a period width of 4 the ellipsis
// takes 13.
constexpr float kEllipsisPeriods = 3.25f;
// Up to this count, the vertex count that Reserve computes stays within int32_t.
constexpr int32_t kMaxGlyphCapacity = std::numeric_limits<int32_t>::max() / kVerticesPerGlyph;

// A text ends at its first zero character.
template <typename Char> std::basic_string_view<Char> UpToZero(const std::basic_string_view<Char> text)
{
    return text.substr(0, std::min(text.find(Char{0}), text.size()));
}

template <typename Char> std::basic_string<Char> Ellipsis()
{
    return std::basic_string<Char>(3, Char{'.'});
}
} // namespace

template <typename Char> CText<Char>::CText(IGraphics& graphics) : m_Graphics(graphics)
{
}

template <typename Char> CText<Char>::~CText() = default;

template <typename Char> bool CText<Char>::Reserve(const int32_t glyphCount)
{
    // Zero leaves the present buffer as it is; another count replaces it, even by a smaller one.
    if (glyphCount == 0)
    {
        return true;
    }
    // The old buffer goes first, so a failure below leaves capacity 0 and no buffer.
    ReleaseBuffer();
    if (glyphCount < 0 || glyphCount > kMaxGlyphCapacity)
    {
        return false;
    }
    if (!m_VertexType)
    {
        m_VertexType =
            CountedPtr<IVertexType>::Adopt(m_Graphics.GetVertexType(PositionColorTexCoordLayout()));
    }
    m_VertexBuffer = CountedPtr<IVertexBuffer>::Adopt(
        m_Graphics.CreateVertexBuffer(kVerticesPerGlyph * glyphCount, kPositionColorTexCoordVertexSize));
    if (!m_VertexBuffer)
    {
        return false;
    }
    m_Capacity = glyphCount;
    return true;
}

template <typename Char> void CText<Char>::ReleaseAll()
{
    ReleaseBuffer();
    m_Font.Reset();
    m_VertexType.Reset();
}

template <typename Char> void CText<Char>::ReleaseBuffer()
{
    m_Capacity = 0;
    m_GlyphCount = 0;
    m_VertexBuffer.Reset();
}

template <typename Char> void CText<Char>::SetFont(CFont* const font)
{
    // Taking the new reference before the old one is dropped keeps the font alive when the same
    // one is set again.
    CountedPtr<CFont> held = CountedPtr<CFont>::Share(font);
    m_Font = std::move(held);
}

template <typename Char>
bool CText<Char>::SetText(const StringView text, const float boxWidth, const float boxHeight,
                          const float scale, const int32_t lineAlignment, const int32_t blockAlignment,
                          const int32_t tagMode, int32_t /*reserved*/, const bool ellipsis)
{
    if (!m_Font)
    {
        return false;
    }
    const CFont& font = *m_Font;
    m_Lines.clear();
    m_WidestLine = 0.0f;
    m_TotalHeight = 0.0f;
    m_Box = STextBox{boxWidth, boxHeight, scale, lineAlignment, blockAlignment, tagMode};
    // This copy is made before m_Text changes, since the argument may be a view of m_Text itself.
    String laidOut(UpToZero(text));
    if (!EnsureCapacity(CountTextGlyphs(StringView(laidOut), tagMode, font)))
    {
        return false;
    }
    m_Text = std::move(laidOut);
    STextLines lines = BreakTextLines(StringView(m_Text), m_Box, font);
    m_Lines = lines.m_Lines;
    m_TotalHeight = lines.m_TotalHeight;

    // The box height is compared with the number of lines here. At 2.5 and three lines the text
    // overflows, and the line at index 1 is the last shown; the minimum of 1 keeps that index from
    // going below zero.
    const bool overflows = ellipsis && boxHeight >= 1.0f && static_cast<float>(m_Lines.size()) > boxHeight;
    const float ellipsisWidth = kEllipsisPeriods * font.GlyphWidth(*font.FindGlyph('.'), scale);
    if (overflows && ellipsisWidth < boxWidth)
    {
        // The line count exceeds the box height, so the index is a line's.
        const STextLine& lastShown = m_Lines[static_cast<size_t>(boxHeight) - 1];
        const String shortened =
            m_Text.substr(0, EllipsisCut(StringView(m_Text), lastShown, m_Box, font, ellipsisWidth)) +
            Ellipsis<Char>();
        // The shortened text is laid out afresh, with the ellipsis turned off so that this goes
        // one level deep at most.
        return SetText(shortened, boxWidth, boxHeight, scale, lineAlignment, blockAlignment, tagMode, 0,
                       false);
    }
    return WriteGlyphs(PlaceLineGlyphs(StringView(m_Text), lines, m_Box, font), 0.0f);
}

template <typename Char> bool CText<Char>::SetSimpleText(const StringView text, const float maximumWidth)
{
    return SetEscapedText(text, maximumWidth);
}

template <typename Char> bool CText<Char>::SetSimpleTextNoWrap(const StringView text)
{
    return SetEscapedText(text, std::nullopt);
}

template <typename Char>
bool CText<Char>::SetEscapedText(const StringView text, const std::optional<float> maximumWidth)
{
    if (!m_Font)
    {
        return false;
    }
    const StringView shown = UpToZero(text);
    // The glyph count is known only after the layout, so the buffer is sized second.
    const SEscapedText escaped = LayOutEscapedText(shown, *m_Font, maximumWidth);
    if (!EnsureCapacity(static_cast<uint32_t>(escaped.m_Glyphs.size())))
    {
        return false;
    }
    m_Text = String(shown);
    m_Lines.clear();
    m_WidestLine = escaped.m_WidestLine;
    m_TotalHeight = escaped.m_Height;
    return WriteGlyphs(escaped.m_Glyphs, 1.0f);
}

template <typename Char> bool CText<Char>::EnsureCapacity(const uint32_t glyphCount)
{
    if (glyphCount <= static_cast<uint32_t>(m_Capacity))
    {
        return true;
    }
    // Here the count is above the capacity and so not zero, which Reserve would accept without
    // making a buffer.
    ReleaseBuffer();
    return glyphCount <= static_cast<uint32_t>(kMaxGlyphCapacity) &&
           Reserve(static_cast<int32_t>(glyphCount));
}

template <typename Char> bool CText<Char>::WriteGlyphs(const std::vector<SPlacedGlyph>& glyphs, const float z)
{
    if (!m_VertexBuffer)
    {
        // Only a text without glyphs has no buffer here.
        m_GlyphCount = 0;
        return glyphs.empty();
    }
    auto* const vertices = static_cast<STextVertex*>(m_VertexBuffer->Lock());
    if (vertices == nullptr)
    {
        return false;
    }
    // The buffer may be larger than the text needs; only this many glyphs count as drawn, and none
    // is written past the capacity.
    const size_t count = std::min(glyphs.size(), static_cast<size_t>(m_Capacity));
    for (size_t index = 0; index < count; ++index)
    {
        WriteGlyphQuad(glyphs[index], z, vertices + kVerticesPerGlyph * index);
    }
    m_VertexBuffer->Unlock();
    m_GlyphCount = static_cast<int32_t>(count);
    return true;
}

template <typename Char> int32_t CText<Char>::GetLineOfIndex(const int32_t index) const
{
    return LineOfPosition(m_Lines, index);
}

template <typename Char> float CText<Char>::GetCharacterX(const int32_t index) const
{
    return m_Font ? XOfPosition(StringView(m_Text), m_Lines, m_Box, *m_Font, index) : 0.0f;
}

template <typename Char> int32_t CText<Char>::GetIndexAtX(const int32_t line, const float x) const
{
    return m_Font ? PositionAtX(StringView(m_Text), m_Lines, m_Box, *m_Font, line, x) : 0;
}

template <typename Char> COldMaterial* CText<Char>::GetPartMaterial(int32_t /*part*/) const
{
    return m_Font ? &m_Font->GetMaterial() : nullptr;
}

template <typename Char> int32_t CText<Char>::GetPartPrimitiveType(int32_t /*part*/) const
{
    return static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList);
}

// The member definitions are in this source file, so a further character type needs its own line
// here.
template class CText<char>;
template class CText<char16_t>;

} // namespace Corvath

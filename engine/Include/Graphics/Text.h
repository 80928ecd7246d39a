#pragma once

#include "Graphics/Font.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/Resource.h"
#include "Graphics/TextLayout.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{

class IGraphics;

// A text drawn with a bitmap font: a string laid out into lines, one textured quad per visible character in
// the text's own vertex buffer, drawn as a simple drawable with the font's material. CText<char> holds
// Windows-1252 bytes, CText<char16_t> UTF-16; a 16-bit character is drawn with the glyph of its low byte.
// Made by the graphics factory; it must not outlive the graphics object.
template <typename Char> class CText : public IResource, public IOldRenderable
{
public:
    using String = std::basic_string<Char>;
    using StringView = std::basic_string_view<Char>;

    explicit CText(IGraphics& graphics);

    // Room for that many glyph quads; the old buffer goes first. False leaves the text without a buffer.
    virtual bool Reserve(int32_t glyphCount);
    // The buffer, the font and the vertex type.
    virtual void ReleaseAll();
    virtual void SetFont(CFont* font);
    virtual CFont* GetFont() const { return m_Font.Get(); }
    // Escape-coded text from the top left, y downwards, at depth 1, wrapped at the maximum width.
    virtual bool SetSimpleText(StringView text, float maximumWidth);
    virtual bool SetSimpleTextNoWrap(StringView text);
    virtual void ReleaseBuffer();

    // Lays the text out in a box centred on the origin (y upwards, depth 0) and writes its quads. A box
    // height of 0 or less does not limit the lines; with the ellipsis flag, a text needing more lines than
    // the box height holds is cut so that its last line ends in "...". The reserved argument is ignored.
    // False without font or when the vertex buffer cannot be made or locked.
    bool SetText(StringView text, float boxWidth, float boxHeight, float scale, int32_t lineAlignment,
                 int32_t blockAlignment, int32_t tagMode, int32_t reserved, bool ellipsis);

    // Positions count the characters of the text, tags included.
    int32_t GetLineOfIndex(int32_t index) const;
    float GetCharacterX(int32_t index) const;
    int32_t GetIndexAtX(int32_t line, float x) const;

    const String& GetText() const { return m_Text; }
    const std::vector<STextLine>& GetLines() const { return m_Lines; }
    const STextBox& GetBox() const { return m_Box; }
    float GetTotalHeight() const { return m_TotalHeight; }
    float GetWidestLine() const { return m_WidestLine; }
    int32_t GetCapacity() const { return m_Capacity; }
    int32_t GetGlyphCount() const { return m_GlyphCount; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.Get(); }

    int32_t GetPartCount() const override { return 1; }
    COldMaterial* GetPartMaterial(int32_t part) const override;
    IVertexType* GetPartVertexType(int32_t) const override { return m_VertexType.Get(); }
    IVertexBuffer* GetPartVertexBuffer(int32_t) const override { return m_VertexBuffer.Get(); }
    int32_t GetPartPrimitiveType(int32_t) const override;
    int32_t GetPartStartVertex(int32_t) const override { return 0; }
    int32_t GetPartPrimitiveCount(int32_t) const override { return 2 * m_GlyphCount; }

protected:
    ~CText() override;

private:
    bool SetEscapedText(StringView text, std::optional<float> maximumWidth);
    bool EnsureCapacity(uint32_t glyphCount);
    bool WriteGlyphs(const std::vector<SPlacedGlyph>& glyphs, float z);

    IGraphics& m_Graphics;
    int32_t m_Capacity = 0;
    int32_t m_GlyphCount = 0;
    String m_Text;
    std::vector<STextLine> m_Lines;
    STextBox m_Box;
    float m_WidestLine = 0.0f;
    float m_TotalHeight = 0.0f;
    CountedPtr<CFont> m_Font;
    CountedPtr<IVertexType> m_VertexType;
    CountedPtr<IVertexBuffer> m_VertexBuffer;
};

extern template class CText<char>;
extern template class CText<char16_t>;

} // namespace Corvath

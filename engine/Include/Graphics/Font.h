#pragma once

#include "Graphics/OldMaterial.h"
#include "Graphics/Resource.h"
#include "Graphics/Texture.h"
#include "Graphics/XFNTFile.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <optional>

namespace Corvath
{

// A bitmap font: the glyph rectangles of one font page and the simple material that draws text with it
// (blended, no depth test or depth writes, no lighting, no culling; stage 0 shows the page). Sizes are in
// text units, where a capital letter is one unit high at text scale 1.
class CFont : public IResource
{
public:
    CFont();

    // Takes the file's glyph table and resets the line height and space width; always true.
    virtual bool LoadGlyphs(const CXFNTFile& file);
    // Fonts keep nothing that could be unloaded.
    virtual void Unload() {}

    // The font page; the font holds a reference of its own.
    void SetTexture(ITexture* texture);
    ITexture* GetTexture() const { return m_Page.Get(); }

    const COldMaterial& GetMaterial() const { return m_Material; }
    COldMaterial& GetMaterial() { return m_Material; }
    float GetLineHeight() const { return m_LineHeight; }
    float GetSpaceWidth() const { return m_SpaceWidth; }
    float GetUnitScale() const { return m_UnitScale; }
    const GlyphTable& GetGlyphs() const { return m_Glyphs; }

    // The glyph of a character code "!" to "~", or of the mark character when the font has one; else null.
    const STextureRect* FindGlyph(uint32_t code) const;
    // The glyph's width and height in text units at a text scale; a character without glyph has none.
    float GlyphWidth(const STextureRect& glyph, float scale) const;
    float GlyphHeight(const STextureRect& glyph, float scale) const;

protected:
    ~CFont() override;

private:
    COldMaterial m_Material;
    CountedPtr<ITexture> m_Page;
    float m_LineHeight = 1.0f;
    float m_SpaceWidth = 0.5f;
    float m_UnitScale = 1.0f;
    GlyphTable m_Glyphs{};
    std::optional<STextureRect> m_Mark;
};

} // namespace Corvath

#include "Graphics/Font.h"

#include <cmath>

namespace Corvath
{

namespace
{
// A capital letter is one unit high. A table without a usable "A" (a font whose file could not be read
// has an empty one) keeps the page's own scale instead of an infinite one.
float UnitScaleOf(const STextureRect& capital)
{
    const float scale = 1.0f / (capital.m_V1 - capital.m_V0);
    return std::isfinite(scale) ? scale : 1.0f;
}
} // namespace

CFont::CFont()
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_Lighting = false;
    m_Material.m_CullMode = 1;
}

CFont::~CFont() = default;

bool CFont::LoadGlyphs(const CXFNTFile& file)
{
    m_Glyphs = file.GetGlyphs();
    m_Mark = file.GetMarkGlyph();
    m_LineHeight = 1.0f;
    m_SpaceWidth = 0.5f;
    m_UnitScale = UnitScaleOf(*FindGlyph('A'));
    return true;
}

void CFont::SetTexture(ITexture* const texture)
{
    // Shared first, so that setting the page it holds again cannot destroy it.
    CountedPtr<ITexture> page = CountedPtr<ITexture>::Share(texture);
    m_Page = std::move(page);
    m_Material.m_Stages[0].m_Texture = m_Page.Get();
}

const STextureRect* CFont::FindGlyph(const uint32_t code) const
{
    if (code == kMarkCharacter)
    {
        return m_Mark.has_value() ? &*m_Mark : nullptr;
    }
    if (code < kFirstGlyphCharacter || code > kLastGlyphCharacter)
    {
        return nullptr;
    }
    return &m_Glyphs[code - kFirstGlyphCharacter];
}

float CFont::GlyphWidth(const STextureRect& glyph, const float scale) const
{
    return (glyph.m_U1 - glyph.m_U0) * m_UnitScale * scale;
}

float CFont::GlyphHeight(const STextureRect& glyph, const float scale) const
{
    return (glyph.m_V1 - glyph.m_V0) * m_UnitScale * scale;
}

} // namespace Corvath

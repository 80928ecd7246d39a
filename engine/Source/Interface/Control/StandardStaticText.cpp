/*
 * Draws a static text control through a graphics text object that the constructor obtains from the
 * graphics factory. Setters that affect the layout first let the base class store the new value,
 * then call Layout, which hands the complete current state to the text object. Draw does no
 * layout; it sets up the font material and blending and renders what Layout last prepared. Without
 * a factory there is no text object, and layout, measuring and drawing do nothing or give zero.
 */
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/RenderState.h"
#include "Graphics/Text.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/StaticText.h"

#include <new>

namespace Corvath
{
namespace
{

constexpr int32_t kModulate = 4;

} // namespace

CStandardStaticText::CStandardStaticText(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                         float width, float height)
    : CStaticText(interface, desc, x, y, width, height)
{
    if (IGraphicsFactory* const factory = IGraphicsFactory::Instance())
    {
        m_TextObject = factory->CreateText(0);
    }
    Layout();
}

CStandardStaticText::~CStandardStaticText()
{
    // Gives back the reference obtained from CreateText. This runs before the base class part is
    // destroyed, so m_Font is still held at this point.
    if (m_TextObject != nullptr)
    {
        m_TextObject->Release();
    }
}

void CStandardStaticText::Layout()
{
    if (m_TextObject == nullptr)
    {
        return;
    }
    m_TextObject->SetFont(m_Font.Get());
    // A height of zero is passed when the text is not height limited, whatever the control's own
    // height is.
    const float boxHeight = m_HeightLimited ? m_Height : 0.0f;
    m_TextObject->SetText(m_Text, m_Width, boxHeight, m_TextScale, m_AlignX, m_AlignY, 0, 0, true);
}

void CStandardStaticText::SetFont(CFont* font)
{
    CStaticText::SetFont(font);
    Layout();
}

void CStandardStaticText::SetString(const std::string& text)
{
    CStaticText::SetString(text);
    Layout();
}

void CStandardStaticText::SetAlignX(int32_t alignment)
{
    CStaticText::SetAlignX(alignment);
    Layout();
}

void CStandardStaticText::SetAlignY(int32_t alignment)
{
    CStaticText::SetAlignY(alignment);
    Layout();
}

void CStandardStaticText::SetTextScale(float scale)
{
    CStaticText::SetTextScale(scale);
    Layout();
}

void CStandardStaticText::SetHeightLimited(bool limited)
{
    CStaticText::SetHeightLimited(limited);
    Layout();
}

void CStandardStaticText::SetSize(float width, float height)
{
    CStaticText::SetSize(width, height);
    Layout();
}

void CStandardStaticText::Grow(float dw, float dh)
{
    CStaticText::Grow(dw, dh);
    Layout();
}

float CStandardStaticText::GetTextWidth() const
{
    return m_TextObject != nullptr ? m_TextObject->GetWidestLine() : 0.0f;
}

float CStandardStaticText::GetTextHeight() const
{
    return m_TextObject != nullptr ? m_TextObject->GetTotalHeight() : 0.0f;
}

void CStandardStaticText::Draw(IGraphics& graphics)
{
    if (m_TextObject == nullptr || !m_Font)
    {
        return;
    }
    graphics.SetOldMaterial(&m_Font->GetMaterial(), false);
    // Turns an alpha from 0 to 1 into a byte: 0.5 gives 127, so the factor becomes 0x7FFFFFFF. The
    // mask does not clamp, so values must stay in that range.
    const auto alpha = static_cast<uint32_t>(m_Alpha * 255.0f) & 0xFFu;
    graphics.SetTextureFactor(alpha << 24 | 0x00FFFFFFu);
    graphics.SetTextureColorOp(0, kModulate);
    graphics.SetTextureColorArg0(0, TextureArgument::kTexture);
    graphics.SetTextureColorArg1(0, TextureArgument::kDiffuse);
    graphics.SetTextureAlphaMode(0, kModulate);
    // Alpha is the glyph texture's alpha times the factor's alpha, so a fade needs no new layout.
    graphics.SetTextureAlphaArg0(0, TextureArgument::kTexture | TextureArgument::kAlphaReplicate);
    graphics.SetTextureAlphaArg1(0, TextureArgument::kTextureFactor | TextureArgument::kAlphaReplicate);
    graphics.DrawRenderable(*m_TextObject);
}

IFrame* CreateStandardStaticText(CInterface* interface, IFrame* parent, float x, float y, float width,
                                 float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // A failed allocation gives null instead of throwing, and that null is also the return value.
    auto* const text = new (std::nothrow) CStandardStaticText(interface, desc, x, y, width, height);
    PlaceInClientFrame(text, parent);
    return text;
}

} // namespace Corvath

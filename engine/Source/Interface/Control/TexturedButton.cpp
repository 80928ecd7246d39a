#include "FactoryAccess.h"
#include "Interface/Control/Button.h"
#include "TexturedPen.h"

#include <new>

namespace Corvath
{

CTexturedButton::CTexturedButton(CInterface* interface, const STexturedButtonDesc* desc, float x, float y,
                                 float width, float height)
    : CButton(interface, desc, x, y, width, height), m_Pen(std::make_unique<CTexturedPen>())
{
    m_Colours.fill(kDescWhite);
    if (desc != nullptr)
    {
        m_Textures = ShareTextures(desc->m_Textures);
        m_Colours = desc->m_Colours;
    }
    RebuildGeometry();
}

CTexturedButton::~CTexturedButton() = default;

void CTexturedButton::RebuildGeometry()
{
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height);
}

void CTexturedButton::SetSize(float width, float height)
{
    CButton::SetSize(width, height);
    RebuildGeometry();
}

void CTexturedButton::Grow(float dw, float dh)
{
    CButton::Grow(dw, dh);
    RebuildGeometry();
}

uint32_t CTexturedButton::GetDrawnState() const
{
    return LookState(m_Enabled, m_Pressed, m_Hovered, m_Focused);
}

void CTexturedButton::Draw(IGraphics& graphics)
{
    const uint32_t state = GetDrawnState();
    m_Pen->Draw(graphics, m_Quad.Get(), m_Textures[state].Get(), m_Colours[state]);
}

void CTexturedButton::SetNormalTexture(ITexture* texture)
{
    m_Textures[0] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedButton::SetFocusTexture(ITexture* texture)
{
    m_Textures[1] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedButton::SetPressedTexture(ITexture* texture)
{
    m_Textures[2] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedButton::SetDisabledTexture(ITexture* texture)
{
    m_Textures[3] = CountedPtr<ITexture>::Share(texture);
}

void CTexturedButton::SetColor(uint32_t colour)
{
    m_Colours.fill(colour);
}

IFrame* CreateTexturedButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                             float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const buttonDesc = static_cast<const STexturedButtonDesc*>(desc);
    auto* const button = new (std::nothrow) CTexturedButton(interface, buttonDesc, x, y, width, height);
    PlaceInClientFrame(button, parent);
    return button;
}

} // namespace Corvath

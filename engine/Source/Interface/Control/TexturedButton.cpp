/*
 * Draws a button as a single quad whose texture and colour follow the button's state. The base
 * class keeps the enabled, pressed, hovered and focused flags; Draw reduces them to one state and
 * passes it to the look object, which holds the textures, colours and quad. Size changes go
 * through the base class first, because the quad is rebuilt from the stored width and height.
 */
#include "Interface/Control/Button.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TexturedPen.h"

#include <new>

namespace Corvath
{

CTexturedButton::CTexturedButton(CInterface* interface, const STexturedButtonDesc* desc, float x, float y,
                                 float width, float height)
    : CButton(interface, desc, x, y, width, height)
{
    if (desc != nullptr)
    {
        m_Look.Describe(desc->m_Textures, desc->m_Colours);
    }
    // Needed even without a description, so that textures set later have a quad to appear on.
    RebuildGeometry();
}

CTexturedButton::~CTexturedButton() = default;

void CTexturedButton::RebuildGeometry()
{
    m_Look.Resize(m_Width, m_Height);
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
    m_Look.Draw(graphics, GetDrawnState());
}

void CTexturedButton::SetNormalTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_NORMAL, texture);
}

void CTexturedButton::SetFocusTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_FOCUSED, texture);
}

void CTexturedButton::SetPressedTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_PRESSED, texture);
}

void CTexturedButton::SetDisabledTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_DISABLED, texture);
}

void CTexturedButton::SetHoverTexture(ITexture* texture)
{
    m_Look.SetTexture(STATE_HOVER, texture);
}

// Gives all states the same colour, replacing the separate ones from the description.
void CTexturedButton::SetColor(uint32_t colour)
{
    m_Look.SetColor(colour);
}

IFrame* CreateTexturedButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                             float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The cast checks no kind code, so a caller must pass a textured button description or null.
    const auto* const buttonDesc = static_cast<const STexturedButtonDesc*>(desc);
    auto* const button = new (std::nothrow) CTexturedButton(interface, buttonDesc, x, y, width, height);
    PlaceInClientFrame(button, parent);
    return button;
}

} // namespace Corvath

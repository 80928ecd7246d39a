/*
 * Draws a button as a filled rectangle, with an outline on top while it is focused or hovered.
 * Both shapes are stored with the button's size in them, so each size change goes to CButton first
 * and then through Rebuild.
 */
#include "Interface/Control/Button.h"
#include "Interface/Control/FactoryAccess.h"
#include "WireframePen.h"

#include <new>

namespace Corvath
{

CWireframeButton::CWireframeButton(CInterface* interface, const SButtonDesc* desc, float x, float y,
                                   float width, float height)
    : CButton(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    // Overrides in this class are not reached while the base class is being constructed, so the
    // first fill has to happen here.
    Rebuild();
}

CWireframeButton::~CWireframeButton() = default;

void CWireframeButton::Rebuild()
{
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
    m_Pen->Fill(m_Fill, RectFill(m_Width, m_Height, kWireBlue));
}

void CWireframeButton::SetSize(float width, float height)
{
    CButton::SetSize(width, height);
    Rebuild();
}

void CWireframeButton::Grow(float dw, float dh)
{
    CButton::Grow(dw, dh);
    Rebuild();
}

void CWireframeButton::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Fill.Get(), kTriangleStrip, 2);
    if (m_Focused || m_Hovered)
    {
        // Four line segments close the rectangle; the fill before it takes two triangles.
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

IFrame* CreateWireframeButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The cast is unchecked, so a description passed here must be a button's.
    const auto* const buttonDesc = static_cast<const SButtonDesc*>(desc);
    auto* const button = new (std::nothrow) CWireframeButton(interface, buttonDesc, x, y, width, height);
    // Checked here because the labels are reached through the pointer below.
    if (button == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(button, parent);
    button->GetLabels().SetFontAndText(desc != nullptr ? desc->m_Font : nullptr,
                                       desc != nullptr ? desc->m_Text : std::string());
    return button;
}

} // namespace Corvath

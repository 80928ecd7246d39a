/*
 * Draws a title bar as one white rectangle that fills the control. Changes of size or side go to
 * CTitleBar first, then Rebuild refills the quad from the resulting width and height. The factory
 * attaches the bar to its parent before it applies the side from the description.
 */
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/ControlCodes.h"
#include "Interface/TitleBarDesc.h"
#include "WireframePen.h"

#include <new>

namespace Corvath
{

CWireframeTitleBar::CWireframeTitleBar(CInterface* interface, const SFrameDesc* desc, const float width,
                                       const float height)
    : CTitleBar(interface, desc, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    Rebuild();
}

CWireframeTitleBar::~CWireframeTitleBar() = default;

void CWireframeTitleBar::SetSize(const float width, const float height)
{
    CTitleBar::SetSize(width, height);
    Rebuild();
}

void CWireframeTitleBar::Grow(const float dw, const float dh)
{
    CTitleBar::Grow(dw, dh);
    Rebuild();
}

// The quad is refilled here too, so that it follows any change the base class makes to the size.
void CWireframeTitleBar::SetSide(const int32_t side)
{
    CTitleBar::SetSide(side);
    Rebuild();
}

void CWireframeTitleBar::Rebuild()
{
    m_Pen->Fill(m_Quad, RectFill(m_Width, m_Height, kWireWhite));
}

void CWireframeTitleBar::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Quad.Get(), kTriangleStrip, 2);
}

// The caller's position is ignored; the constructor takes just a size.
IFrame* CreateWireframeTitleBar(CInterface* interface, IFrame* parent, float /*x*/, float /*y*/,
                                const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const bar = new (std::nothrow) CWireframeTitleBar(interface, desc, width, height);
    if (bar == nullptr)
    {
        return nullptr;
    }
    if (parent != nullptr)
    {
        parent->AddChild(bar);
    }
    // The kind is checked before the cast, because a plain SFrameDesc has no m_Side to read. With
    // another kind, or no description, the bar keeps the side it was constructed with.
    if (desc != nullptr && desc->m_Kind == kTitleBarCode)
    {
        bar->SetSide(static_cast<const STitleBarDesc*>(desc)->m_Side);
    }
    return bar;
}

} // namespace Corvath

/*
 * Keeps a bar along one edge of its parent. SetParent moves a resize handler from the old parent
 * to the new one, and the handler calls Layout, as SetSide does. Layout takes the bar's length
 * from the parent and its thickness from the bar's current size.
 */
#include "Interface/Control/TitleBar.h"

#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/TitleBarDesc.h"

namespace Corvath
{

namespace
{

int32_t SideOf(const SFrameDesc* desc)
{
    return desc != nullptr && desc->m_Kind == kTitleBarCode ? static_cast<const STitleBarDesc*>(desc)->m_Side
                                                            : SIDE_TOP;
}

} // namespace

CTitleBar::CTitleBar(CInterface* interface, const SFrameDesc* desc, const float width, const float height)
    : IFrame(interface, desc, 0.0f, 0.0f, width, height), m_Side(SideOf(desc))
{
    m_Type = kTitleBarCode;
    m_FocusMode = FOCUS_NONE;
}

// The handler holds a raw pointer to this bar, so it must be gone from the parent before the bar
// is.
CTitleBar::~CTitleBar()
{
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveHandler(kFrameCode, FRAME_RESIZED, &CTitleBar::OnParentResized);
    }
}

void CTitleBar::SetParent(IFrame* parent)
{
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveHandler(kFrameCode, FRAME_RESIZED, &CTitleBar::OnParentResized);
    }
    // The old handler is removed before this call, while m_Parent still names the old parent;
    // Layout comes after it because it reads the new one.
    IFrame::SetParent(parent);
    if (parent != nullptr)
    {
        parent->AddHandler(kFrameCode, FRAME_RESIZED, &CTitleBar::OnParentResized, this);
        Layout();
    }
}

void CTitleBar::SetSide(const int32_t side)
{
    m_Side = side;
    Layout();
    // Raised after the layout, so handlers find the bar in its new place.
    FireEvent(kTitleBarCode, kTitleBarSideSet);
}

void CTitleBar::Layout()
{
    if (m_Parent == nullptr)
    {
        return;
    }
    const float pw = m_Parent->GetWidth();
    const float ph = m_Parent->GetHeight();
    const float w = m_Width;
    const float h = m_Height;
    // Positions are centres measured from the parent's centre, with y upwards. In a parent 400 by
    // 300, a top bar 20 high goes to y = 150 - 10 = 140 and becomes 400 by 20.
    switch (m_Side)
    {
    case SIDE_TOP:
        SetPosition(0.0f, ph / 2.0f - h / 2.0f);
        SetSize(pw, h);
        break;
    case SIDE_BOTTOM:
        SetPosition(0.0f, h / 2.0f - ph / 2.0f);
        SetSize(pw, h);
        break;
    case SIDE_LEFT:
        SetPosition(w / 2.0f - pw / 2.0f, 0.0f);
        SetSize(w, ph);
        break;
    case SIDE_RIGHT:
        SetPosition(pw / 2.0f - w / 2.0f, 0.0f);
        SetSize(w, ph);
        break;
    default:
        break;
    }
}

bool CTitleBar::OnParentResized(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const bar = static_cast<CTitleBar*>(user);
    if (sender == bar->m_Parent)
    {
        bar->Layout();
    }
    return false;
}

} // namespace Corvath

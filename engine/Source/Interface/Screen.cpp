/*
 * Shows and hides full-size screens and decides which frame takes the focus when one appears. Show
 * hides the interface's screens, makes this one visible and focuses the remembered frame, the
 * default frame or the first child, in that order. Hide records the focused frame for a later Show
 * that asks to restore it.
 */
#include "Interface/Screen.h"

#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <new>

namespace Corvath
{

namespace
{

// Searches depth first, comparing addresses without reading through wanted, so a frame that has
// since left the tree is simply not found.
bool Contains(const IFrame& frame, const IFrame* wanted)
{
    if (&frame == wanted)
    {
        return true;
    }
    for (size_t i = 0; i < frame.GetChildCount(); ++i)
    {
        if (Contains(*frame.GetChild(i), wanted))
        {
            return true;
        }
    }
    return false;
}

} // namespace

// The position and size passed in are ignored: a screen covers its interface, or has zero size
// without one.
CScreen::CScreen(CInterface* interface, const SFrameDesc* desc, float /*x*/, float /*y*/, float /*width*/,
                 float /*height*/)
    : CContainer(interface, desc, 0.0f, 0.0f, interface != nullptr ? interface->GetWidth() : 0.0f,
                 interface != nullptr ? interface->GetHeight() : 0.0f)
{
    m_Type = kScreenCode;
    m_Visible = false;
}

void CScreen::Show(const bool restore)
{
    if (m_Interface != nullptr)
    {
        // Must come before SetVisible, or this screen could be hidden along with the others.
        m_Interface->HideScreens();
    }
    SetVisible(true);
    IFrame* const remembered = restore ? InSubtree(m_RememberedFocus) : nullptr;
    IFrame* const byDefault = InSubtree(m_DefaultFocus);
    if (remembered != nullptr)
    {
        remembered->Focus();
    }
    else if (byDefault != nullptr)
    {
        byDefault->Focus();
    }
    else
    {
        FocusFirstChild();
    }
    FireEvent(kScreenCode, SCREEN_SHOWN);
}

void CScreen::Hide()
{
    // Read before hiding, which may move the focus. The frame can lie outside this screen;
    // InSubtree rejects it in Show.
    m_RememberedFocus = m_Interface != nullptr ? m_Interface->GetFocusedFrame() : nullptr;
    SetVisible(false);
    FireEvent(kScreenCode, SCREEN_HIDDEN);
}

IFrame* CScreen::InSubtree(IFrame* frame) const
{
    return frame != nullptr && Contains(*this, frame) ? frame : nullptr;
}

IFrame* CreateDefaultScreen(CInterface* interface, IFrame* /*parent*/, const float x, const float y,
                            const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const screen = new (std::nothrow) CScreen(interface, desc, x, y, width, height);
    if (screen != nullptr)
    {
        interface->AddChild(screen);
    }
    return screen;
}

} // namespace Corvath

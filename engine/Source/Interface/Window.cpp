/*
 * Manages a window's title bar, client frame, dragging and controller focus. A title drag moves
 * the window handed over as user data, and releasing the confirm action gives the focus to a child
 * of the sending frame. The two part pointers are cleared once their frames have left the window.
 */
#include "Interface/Window.h"

#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

namespace Corvath
{

IWindow::IWindow(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                 const float width, const float height)
    : IFrame(interface, desc, x, y, width, height)
{
    m_Type = kWindowCode;
    AddHandler(kControlCode, CONTROLLER_RELEASED, &IWindow::OnControllerReleased, this);
}

IFrame* IWindow::GetClientFrame()
{
    // When the client frame is itself a window, the call goes on to that window's own client
    // frame.
    return m_ClientFrame != nullptr ? m_ClientFrame->GetClientFrame() : this;
}

void IWindow::RemoveChild(IFrame* child)
{
    IFrame::RemoveChild(child);
    // A child that still has this window as its parent was not removed, so its pointer stays. The
    // child is read after the base call and must still exist then.
    if (child == nullptr || child->GetParent() == this)
    {
        return;
    }
    if (child == m_TitleBar)
    {
        m_TitleBar = nullptr;
    }
    if (child == m_ClientFrame)
    {
        m_ClientFrame = nullptr;
    }
}

IFrame* IWindow::GetTitleBar()
{
    return m_TitleBar;
}

void IWindow::SetMovable(const bool movable)
{
    m_Movable = movable;
}

void IWindow::SetTitleBarSize(const float width, const float height)
{
    if (m_TitleBar != nullptr)
    {
        m_TitleBar->SetSize(width, height);
    }
}

bool IWindow::OnTitleDrag(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const window = static_cast<IWindow*>(user);
    const auto* const drag = static_cast<const SPointerEvent*>(parameter);
    if (window->m_Movable && drag != nullptr)
    {
        // Motion is scaled on both axes: a motion of 3 at scale 2 moves the window by 6.
        window->Move(drag->m_Scale * drag->m_MotionX, drag->m_Scale * drag->m_MotionY);
    }
    return true;
}

bool IWindow::OnControllerReleased(IFrame* sender, SEvent /*event*/, void* parameter, void* /*user*/)
{
    const auto* const action = static_cast<const SControllerEvent*>(parameter);
    if (action == nullptr || action->m_Action != ACTION_CONFIRM || sender == nullptr)
    {
        return false;
    }
    // Takes the first child in order that accepts focus, looking at direct children only.
    for (size_t i = 0; i < sender->GetChildCount(); ++i)
    {
        IFrame* const child = sender->GetChild(i);
        if (child->GetFocusMode() != FOCUS_NONE)
        {
            child->Focus();
            return true;
        }
    }
    return false;
}

} // namespace Corvath

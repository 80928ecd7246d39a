/*
 * Creates the game's window and ties it to its CRenderWindow through the window's user data, where
 * the window procedure looks it up. The handle doubles as the created flag: a second Create
 * succeeds without doing anything, and Resize does nothing before the window exists.
 */
#include "System/RenderWindow.h"

#include "WindowProcedure.h"

#include "platform/window/Icons.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

namespace Corvath
{

bool CRenderWindow::Create(int clientWidth, int clientHeight, bool fullscreen)
{
    if (m_Handle != nullptr)
    {
        return true;
    }
    // Registered by the first window; later ones find it there already.
    platform::RegisterWindowClass(kWindowClassName, RenderWindowProcedure);
    m_Style = platform::WS_CAPTION | platform::WS_SYSMENU;

    const int position = fullscreen ? 0 : platform::kDefaultWindowPosition;
    m_Handle = platform::CreateWindow({.className = kWindowClassName,
                                       .title = kWindowTitle,
                                       .style = m_Style,
                                       .x = position,
                                       .y = position,
                                       .clientWidth = clientWidth,
                                       .clientHeight = clientHeight,
                                       .fullscreen = fullscreen});
    if (m_Handle == nullptr)
    {
        return false;
    }
    // Set before the window is shown and focused, so that the activation this causes finds the
    // object and updates its active state.
    platform::SetWindowUserData(m_Handle, this);
    // Also moves the window to 0, 0, whatever position it was created at.
    Resize(clientWidth, clientHeight);
    platform::ShowWindow(m_Handle);
    platform::SetFocus(m_Handle);
    return true;
}

void CRenderWindow::Resize(int clientWidth, int clientHeight)
{
    if (m_Handle != nullptr)
    {
        platform::MoveWindow(m_Handle, 0, 0, clientWidth, clientHeight);
    }
}

void CRenderWindow::SetIcon()
{
    platform::SetWindowIcon(m_Handle, kWindowIconId);
}

} // namespace Corvath

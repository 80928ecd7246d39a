#pragma once

#include "platform/window/Message.h"

#include <cstdint>

namespace Corvath
{

constexpr char16_t kWindowClassName[] = u"CORVATH";
constexpr char16_t kWindowTitle[] = u"QuarnTessel";
// The executable registers its icon image under this id.
constexpr int kWindowIconId = 101;

// The main window that the game draws into.
class CRenderWindow
{
public:
    CRenderWindow() = default;
    virtual ~CRenderWindow() = default;
    CRenderWindow(const CRenderWindow&) = delete;
    CRenderWindow& operator=(const CRenderWindow&) = delete;

    // Registers the window class, then creates, places and shows the window. True at once when it exists.
    bool Create(int clientWidth, int clientHeight, bool fullscreen);
    // Moves the window to the screen origin with this client size.
    void Resize(int clientWidth, int clientHeight);
    void SetIcon();

    platform::WindowHandle GetHandle() const { return m_Handle; }
    uint32_t GetStyle() const { return m_Style; }
    // Whether the window is the active window.
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

private:
    platform::WindowHandle m_Handle = nullptr;
    uint32_t m_Style = 0;
    bool m_Active = true;
};

} // namespace Corvath

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib's own types, declared here so that its macros (None, Bool, Status...) stay out of the tests.
struct _XDisplay;
using X11WindowId = unsigned long;

// A window's contents as 8-bit red, green and blue per pixel, rows from the top.
struct WindowPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // The pixel at (x, y) as 0xRRGGBB.
    uint32_t At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

// A connection to the X display named by DISPLAY, for finding and closing another process's window.
class X11Display
{
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool IsOpen() const { return m_Display != nullptr; }

    // A window of the process with this title, searched through the whole window tree, because a window
    // manager may have put the client window inside a frame of its own.
    std::optional<X11WindowId> FindWindow(pid_t pid, const std::string& title) const;
    // Asks the window to close as a window manager's close button does.
    void SendDeleteWindow(X11WindowId window) const;
    // Gives the window the keyboard focus.
    void Focus(X11WindowId window) const;
    // Presses or releases a key through the test extension, as a keyboard would; false without the
    // extension or for an unknown key name (an X key symbol name such as "Down" or "Return").
    bool SendKey(const std::string& keyName, bool down) const;
    // Moves the pointer by so many counts, as a mouse would; false without the extension.
    bool SendPointerMotion(int dx, int dy) const;
    // Presses or releases a mouse button (1 the left, 3 the right); false without the extension.
    bool SendButton(unsigned int button, bool down) const;
    // What the window shows now; nothing when it is gone, unmapped or not in a true- or direct-colour visual.
    std::optional<WindowPicture> Capture(X11WindowId window) const;

private:
    _XDisplay* m_Display = nullptr;
};

#pragma once

#include "platform/window/Message.h"

#include <climits>
#include <cstdint>
#include <string>

struct SDL_Window;

namespace platform
{

// Window styles: a captioned window gets the window manager's title bar and border.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_SYSMENU = 0x00080000;

// A position that lets the window manager place the window.
constexpr int kDefaultWindowPosition = INT_MIN;

struct WindowDesc
{
    std::u16string className;
    std::u16string title;
    uint32_t style = WS_CAPTION | WS_SYSMENU;
    int x = kDefaultWindowPosition;
    int y = kDefaultWindowPosition;
    // Sizes are of the client area: the window manager adds its decorations outside.
    int clientWidth = 0;
    int clientHeight = 0;
    bool fullscreen = false;
};

// Whether windows reach a screen: false when no display can be opened, and when the video system fell
// back on its own to a driver that draws nowhere. A driver named in SDL_VIDEODRIVER counts as a display.
bool HasDisplay();

// Creates the window hidden. Null when the class is not registered or the display refuses.
WindowHandle CreateWindow(const WindowDesc& desc);
// Sends Destroy to the window's procedure, drops its queued messages and closes it.
void DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

void ShowWindow(WindowHandle window);
// Raises the window and gives it the keyboard.
void SetFocus(WindowHandle window);
void MoveWindow(WindowHandle window, int x, int y, int clientWidth, int clientHeight);

// One pointer that the window's owner keeps with it, null at first.
void SetWindowUserData(WindowHandle window, void* userData);
void* GetWindowUserData(WindowHandle window);

// The SDL window behind the handle, for the graphics layer (and for tests that inject events).
SDL_Window* SdlWindowOf(WindowHandle window);

} // namespace platform

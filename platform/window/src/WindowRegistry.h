#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform
{

struct Window
{
    SDL_Window* sdlWindow = nullptr;
    std::u16string className;
    WindowProcedure procedure = nullptr;
    void* userData = nullptr;
    // SDL text carries no modifiers: text typed while Alt is held must come as system characters,
    // so the Alt state of the window's last key event is kept.
    bool altHeldAtLastKey = false;
};

// The live windows. A handle is valid from AddWindow until RemoveWindow, which deletes the Window.
WindowHandle AddWindow(std::unique_ptr<Window> window);
void RemoveWindow(WindowHandle window);
bool IsLiveWindow(WindowHandle window);
// The live windows in the order they were made.
std::vector<WindowHandle> LiveWindowHandles();
// Null when the SDL window is not one of ours (or no longer exists).
WindowHandle WindowFromSdlId(uint32_t sdlWindowId);
bool AnyWindowOfClass(const std::u16string& className);

// Runs the window's procedure on the message now; 0 when the window is gone.
intptr_t CallWindowProcedure(const Message& message);

} // namespace platform

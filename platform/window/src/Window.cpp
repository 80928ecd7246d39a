/*
 * Implements the window calls on top of SDL. CreateWindow needs a registered class, makes a hidden
 * SDL window, and hands a Window record holding it to the registry, whose pointer becomes the
 * handle. The other calls first ask the registry whether the handle is live and do nothing, or
 * return null or false, when it is not. DestroyWindow undoes both halves, the SDL window and the
 * record.
 */
#include "platform/window/Window.h"

#include "TextEncoding.h"

#include "SdlVideo.h"
#include "ThreadMessageQueue.h"
#include "WindowClassRegistry.h"
#include "WindowRegistry.h"

#include <SDL.h>

#include <string>

namespace platform
{

namespace
{
int SdlPosition(int position)
{
    return position == kDefaultWindowPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : position;
}

uint32_t SdlWindowFlags(const WindowDesc& desc)
{
    // OpenGL so that the graphics device can draw into the window.
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    // WS_CAPTION is made of two bits, so the whole mask is compared: a style with just WS_BORDER
    // has no caption and gets a borderless window.
    if ((desc.style & WS_CAPTION) != WS_CAPTION)
    {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (desc.fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    return flags;
}
} // namespace

WindowHandle CreateWindow(const WindowDesc& desc)
{
    // The class is looked up before any SDL work, so an unknown class name fails without starting
    // video.
    const WindowProcedure procedure = FindWindowClassProcedure(desc.className);
    if (procedure == nullptr || !EnsureSdlVideo())
    {
        return nullptr;
    }
    const std::string title = Utf8FromUtf16(desc.title);
    const uint32_t flags = SdlWindowFlags(desc);
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SdlPosition(desc.x), SdlPosition(desc.y),
                                             desc.clientWidth, desc.clientHeight, flags);
    if (sdlWindow == nullptr)
    {
        // Video drivers without OpenGL (the dummy one of the tests) still give a window to pump messages for.
        sdlWindow = SDL_CreateWindow(title.c_str(), SdlPosition(desc.x), SdlPosition(desc.y),
                                     desc.clientWidth, desc.clientHeight, flags & ~SDL_WINDOW_OPENGL);
    }
    if (sdlWindow == nullptr)
    {
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->sdlWindow = sdlWindow;
    window->className = desc.className;
    // The procedure is copied into the window, so later messages reach it without another class
    // lookup.
    window->procedure = procedure;
    return AddWindow(std::move(window));
}

void DestroyWindow(WindowHandle window)
{
    if (!IsLiveWindow(window))
    {
        return;
    }
    // The procedure runs while the handle is still live, so it can still read its user data and
    // use the SDL window.
    CallWindowProcedure(Message{.window = window, .type = MessageType::Destroy});
    // Comes after the procedure, so that messages it queued for this window while handling Destroy
    // are dropped as well.
    RemoveMessagesOf(window);
    SDL_DestroyWindow(window->sdlWindow);
    // Must be last: it deletes the Window that the line above reads sdlWindow from.
    RemoveWindow(window);
}

bool IsWindow(WindowHandle window)
{
    return IsLiveWindow(window);
}

void ShowWindow(WindowHandle window)
{
    if (IsLiveWindow(window))
    {
        SDL_ShowWindow(window->sdlWindow);
    }
}

void SetFocus(WindowHandle window)
{
    if (IsLiveWindow(window))
    {
        SDL_RaiseWindow(window->sdlWindow);
    }
}

void MoveWindow(WindowHandle window, int x, int y, int clientWidth, int clientHeight)
{
    if (IsLiveWindow(window))
    {
        SDL_SetWindowSize(window->sdlWindow, clientWidth, clientHeight);
        SDL_SetWindowPosition(window->sdlWindow, x, y);
    }
}

void SetWindowUserData(WindowHandle window, void* userData)
{
    if (IsLiveWindow(window))
    {
        window->userData = userData;
    }
}

void* GetWindowUserData(WindowHandle window)
{
    return IsLiveWindow(window) ? window->userData : nullptr;
}

SDL_Window* SdlWindowOf(WindowHandle window)
{
    return IsLiveWindow(window) ? window->sdlWindow : nullptr;
}

} // namespace platform

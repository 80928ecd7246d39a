/*
 * Owns the Window records in one process-wide list, in order of creation, and answers lookups by
 * handle, SDL id or class name with a linear search. Window procedures are called through here
 * too, after a check that the target is still listed.
 */
#include "WindowRegistry.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform
{

namespace
{
// Held by unique_ptr so that a Window keeps its address, and its handle stays valid, when the
// vector grows or closes a gap.
std::vector<std::unique_ptr<Window>>& LiveWindows()
{
    static std::vector<std::unique_ptr<Window>> windows;
    return windows;
}
} // namespace

WindowHandle AddWindow(std::unique_ptr<Window> window)
{
    LiveWindows().push_back(std::move(window));
    return LiveWindows().back().get();
}

void RemoveWindow(WindowHandle window)
{
    std::erase_if(LiveWindows(),
                  [window](const std::unique_ptr<Window>& live) { return live.get() == window; });
}

bool IsLiveWindow(WindowHandle window)
{
    // Compares addresses without reading through the handle, so a handle whose Window was deleted
    // can be asked about.
    return window != nullptr &&
           std::ranges::any_of(LiveWindows(), [window](const std::unique_ptr<Window>& live)
                               { return live.get() == window; });
}

std::vector<WindowHandle> LiveWindowHandles()
{
    // A copy, so a caller can loop over it while windows are added or removed.
    std::vector<WindowHandle> handles;
    for (const std::unique_ptr<Window>& live : LiveWindows())
    {
        handles.push_back(live.get());
    }
    return handles;
}

WindowHandle WindowFromSdlId(uint32_t sdlWindowId)
{
    for (const std::unique_ptr<Window>& live : LiveWindows())
    {
        if (SDL_GetWindowID(live->sdlWindow) == sdlWindowId)
        {
            return live.get();
        }
    }
    return nullptr;
}

bool AnyWindowOfClass(const std::u16string& className)
{
    return std::ranges::any_of(LiveWindows(), [&className](const std::unique_ptr<Window>& live)
                               { return live->className == className; });
}

intptr_t CallWindowProcedure(const Message& message)
{
    if (!IsLiveWindow(message.window))
    {
        return 0;
    }
    return message.window->procedure(message);
}

} // namespace platform

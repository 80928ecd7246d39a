/*
 * Keeps icon pixels in a process-wide map by id and hands them to SDL when a window asks for one.
 * RegisterIcon checks the size, which SetWindowIcon relies on when it describes the buffer to SDL.
 */
#include "platform/window/Icons.h"

#include "WindowRegistry.h"

#include <SDL.h>

#include <map>

namespace platform
{

namespace
{
std::map<int, IconImage>& Icons()
{
    static std::map<int, IconImage> icons;
    return icons;
}
} // namespace

bool RegisterIcon(int id, IconImage image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    {
        return false;
    }
    // A second registration of an id replaces the first.
    Icons().insert_or_assign(id, std::move(image));
    return true;
}

bool SetWindowIcon(WindowHandle window, int id)
{
    const auto found = Icons().find(id);
    if (found == Icons().end() || !IsLiveWindow(window))
    {
        return false;
    }
    IconImage& icon = found->second;
    // The surface borrows the icon's pixels; a row of 32 pixels takes 128 bytes. SDL copies them
    // for the window, so the surface can be freed at once.
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
    {
        return false;
    }
    SDL_SetWindowIcon(window->sdlWindow, surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace platform

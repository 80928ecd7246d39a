#include "SdlVideo.h"

#include "platform/window/Window.h"

#include <SDL.h>

#include <string_view>

namespace platform
{

namespace
{
bool StartSdlVideo()
{
    // Signals keep their default meaning: a window reports its own close request, so SDL's quit event,
    // which its signal handlers raise, is not needed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return false;
    }
    SDL_StartTextInput();
    return true;
}
} // namespace

bool HasDisplay()
{
    if (!EnsureSdlVideo())
    {
        return false;
    }
    const char* const asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && asked[0] != '\0')
    {
        return true;
    }
    const char* const current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

bool EnsureSdlVideo()
{
    static const bool started = StartSdlVideo();
    return started;
}

} // namespace platform

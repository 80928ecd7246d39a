#include "SdlVideo.h"

#include <SDL.h>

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

bool EnsureSdlVideo()
{
    static const bool started = StartSdlVideo();
    return started;
}

} // namespace platform

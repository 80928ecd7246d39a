#include "platform/window/DisplayAwake.h"

#include <SDL.h>

namespace platform
{

// The hint holds for the video connection made later; the call covers one that is already open.
void KeepDisplayAwake()
{
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_DisableScreenSaver();
}

} // namespace platform

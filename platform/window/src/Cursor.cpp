/*
 * Shows, hides and moves the pointer through SDL; without SDL video, hiding does nothing and
 * moving gives false.
 */
#include "platform/window/Cursor.h"

#include "SdlVideo.h"

#include <SDL.h>

namespace platform
{

void SetCursorVisible(bool visible)
{
    if (EnsureSdlVideo())
    {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool SetCursorPosition(int x, int y)
{
    return EnsureSdlVideo() && SDL_WarpMouseGlobal(x, y) == 0;
}

} // namespace platform

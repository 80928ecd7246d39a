#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace platform
{

// The Windows virtual key of an SDL key; 0 for a key that has none.
uint32_t VirtualKeyFromSdl(const SDL_Keysym& key);

} // namespace platform

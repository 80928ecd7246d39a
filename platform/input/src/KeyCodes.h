#pragma once

#include <cstdint>

namespace platform::input
{

// The DirectInput key code (1 to 255) of the key at an SDL scancode, which configuration files store;
// 0 for a scancode that has none.
uint8_t KeyCodeFromScancode(int sdlScancode);

} // namespace platform::input

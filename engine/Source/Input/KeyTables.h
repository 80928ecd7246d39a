#pragma once

#include "Input/KeyboardDevice.h"

#include <cstdint>
#include <string_view>

namespace Corvath
{

// The display name of a DirectInput key code; empty for a code without one.
std::string_view KeyName(int32_t code);

// What a key types: a Windows-1252 character or an EKeyControlValue; 0 for nothing.
char PlainKeyCharacter(int32_t code);
// What the key types with Shift held; 0 where the keyboard has no shifted character of its own.
char ShiftedKeyCharacter(int32_t code);

} // namespace Corvath

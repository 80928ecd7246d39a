#pragma once

#include "Input/InputDevice.h"

namespace Corvath
{

// What GetCharacter gives for the keys that edit rather than type.
enum EKeyControlValue : char
{
    KEY_CONTROL_RETURN = 1,
    KEY_CONTROL_ESCAPE = 2,
    KEY_CONTROL_UP = 3,
    KEY_CONTROL_DOWN = 4,
    KEY_CONTROL_LEFT = 5,
    KEY_CONTROL_RIGHT = 6,
    KEY_CONTROL_BACKSPACE = 7,
};

// The keyboard: inputs are DirectInput key codes 0 to 255, 1.0 while the key is down.
class IKeyboardDevice : public IInputDevice
{
};

} // namespace Corvath

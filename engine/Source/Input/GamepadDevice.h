#pragma once

#include "Input/InputDevice.h"

namespace Corvath
{

// A game pad: buttons 0 to 127 and the halves of six axes, 1000 to 1011.
class IGamepadDevice : public IInputDevice
{
};

} // namespace Corvath

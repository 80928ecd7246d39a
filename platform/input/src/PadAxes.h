#pragma once

#include <cstdint>

namespace platform::input
{

// SDL's axis values turned into DirectInput's range, -1000 to 1000, with its dead zone and saturation:
// a deflection within 25 % of the travel reads 0, and from there to 95 % the value rises evenly to the
// full 1000.

// A stick axis, at rest in the middle.
int32_t StickAxisValue(int16_t raw);
// A trigger as SDL's controller mapping gives it: 0 at rest, 32767 fully pressed.
int32_t TriggerAxisValue(int16_t raw);
// A raw joystick axis that rests at its minimum (a trigger without a mapping): -32768 at rest.
int32_t RestingAtMinimumAxisValue(int16_t raw);

// Whether a raw axis that starts at this value rests at its minimum.
bool RestsAtMinimum(int16_t initial);

} // namespace platform::input

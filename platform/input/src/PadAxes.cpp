/*
 * Each converter scales a raw axis value to a fraction of its travel from rest, which ShapedValue
 * turns into the reported range.
 */
#include "PadAxes.h"

#include "platform/input/InputStates.h"

#include <algorithm>
#include <cmath>

namespace platform::input
{

namespace
{
constexpr double kDeadZone = 0.25;
constexpr double kSaturation = 0.95;
constexpr double kAxisMaximum = 32767.0;
// Triggers rest at the very minimum; a little play is allowed.
constexpr int16_t kRestingMinimumLimit = -32000;

// fraction: -1 to 1 of the travel from rest.
int32_t ShapedValue(double fraction)
{
    const double magnitude = std::min(std::fabs(fraction), 1.0);
    if (magnitude <= kDeadZone)
    {
        return 0;
    }
    // Half deflection gives (0.5 - 0.25) / 0.7 = 0.357, reported as 357; from 0.95 on the quotient
    // is held at 1.
    const double shaped = std::min((magnitude - kDeadZone) / (kSaturation - kDeadZone), 1.0);
    const auto value = static_cast<int32_t>(std::lround(shaped * kAxisRange));
    return fraction < 0 ? -value : value;
}
} // namespace

int32_t StickAxisValue(int16_t raw)
{
    return ShapedValue(raw / kAxisMaximum);
}

int32_t TriggerAxisValue(int16_t raw)
{
    return ShapedValue(std::max(0.0, raw / kAxisMaximum));
}

int32_t RestingAtMinimumAxisValue(int16_t raw)
{
    // Maps -32768 to 0 and 32767 to 1, so a raw 0 is half pressed and reads 357.
    return ShapedValue((raw + 32768.0) / 65535.0);
}

bool RestsAtMinimum(int16_t initial)
{
    return initial <= kRestingMinimumLimit;
}

} // namespace platform::input

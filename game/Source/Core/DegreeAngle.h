#pragma once

#include <cmath>
#include <numbers>

// An angle from a definition file, given in degrees, in radians below one full turn. Only angles of a full
// turn or more are reduced, with fmodf: subtracting turns one at a time never ends for large floats. Smaller
// angles, negative ones too, are kept as they are.
inline float RadiansFromFileDegrees(const float degrees)
{
    constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    if (radians >= kFullTurn)
    {
        return std::fmod(radians, kFullTurn);
    }
    return radians;
}

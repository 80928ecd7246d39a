#pragma once

#include "Math/Matrix4.h"

#include <cmath>

namespace Corvath
{

// Turn about the z axis; the same memory reads as the device's row-vector rotation.
inline Matrix4 RotationZMatrix(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

inline Matrix4 ScaleMatrix(float x, float y, float z)
{
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

} // namespace Corvath

#pragma once

#include "platform/gpu/Matrix.h"

#include <cmath>

namespace Corvath
{

// Turn about the z axis in the device's row-vector reading.
inline platform::gpu::Matrix RotationZMatrix(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

inline platform::gpu::Matrix ScaleMatrix(float x, float y, float z)
{
    return {{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}};
}

} // namespace Corvath

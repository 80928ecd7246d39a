#pragma once

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Vectors.h"

#include <array>

namespace platform::gpu
{

// Row by row, for `normal * matrix`: the inverse transpose of the upper 3×3 of world × view, which keeps
// normals perpendicular to their surfaces under any scale. All zero for a matrix that flattens space.
std::array<float, 9> NormalMatrix(const Matrix& world, const Matrix& view);

// A point (w = 1) and a direction (w = 0) as row vectors times the matrix.
Vector3 TransformPoint(const Vector3& point, const Matrix& matrix);
Vector3 TransformDirection(const Vector3& direction, const Matrix& matrix);

} // namespace platform::gpu

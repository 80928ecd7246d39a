/*
 * Scales a vector to unit length in place and measures the distance between two points.
 */
#include "Math/Vector3.h"

#include <cmath>

namespace Corvath
{

void Vector3::Normalize()
{
    const float lengthSquared = x * x + y * y + z * z;
    // A vector of length 0.001 or less stays as it is, which also avoids dividing by zero.
    if (lengthSquared > 0.000001f)
    {
        const float scale = 1.0f / std::sqrt(lengthSquared);
        x *= scale;
        y *= scale;
        z *= scale;
    }
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace Corvath

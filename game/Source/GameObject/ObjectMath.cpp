/*
 * Small vector helpers without shared state, each guarding its division against vectors of no
 * length.
 */
#include "GameObject/ObjectMath.h"

#include <algorithm>
#include <cmath>

Corvath::Vector3 Vec3RotateZ(const Corvath::Vector3& vector, const float angle)
{
    // A quarter turn takes (1, 0, 5) to about (0, 1, 5).
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine, vector.z};
}

float Vec3AngleBetween(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    const float lengths =
        std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    // Very short vectors whose product underflows to 0 also leave here, before the division.
    if (lengths == 0.0f)
    {
        return 0.0f;
    }
    // Rounding can carry the cosine of parallel vectors just past 1, where acos has no answer.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / lengths, -1.0f, 1.0f);
    return std::acos(cosine);
}

void Vec2NormalizeTo(const Vec2& vector, Vec2& out)
{
    const float squared = vector.x * vector.x + vector.y * vector.y;
    // (3, 4) gives (0.6, 0.8); (0.0005, 0) leaves the caller's earlier value standing.
    if (squared > 0.000001f)
    {
        const float length = std::sqrt(squared);
        out = {vector.x / length, vector.y / length};
    }
}

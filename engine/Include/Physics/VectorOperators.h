/*
 * Vector arithmetic by value, where the compound assignments and the scalar-first product go
 * through the binary operators and the lengths through Dot, so a change there reaches them too.
 */
#pragma once

#include "Math/Vector3.h"

#include <cmath>

// Arithmetic on Vector3 for the physics code: all three components, like the physics' formulas.
namespace Corvath
{

inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vector3 operator-(const Vector3& v)
{
    return {-v.x, -v.y, -v.z};
}

inline Vector3 operator*(const Vector3& v, float factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

inline Vector3 operator*(float factor, const Vector3& v)
{
    return v * factor;
}

// The divisor must not be zero: it is not checked here.
inline Vector3 operator/(const Vector3& v, float divisor)
{
    return {v.x / divisor, v.y / divisor, v.z / divisor};
}

inline Vector3& operator+=(Vector3& a, const Vector3& b)
{
    a = a + b;
    return a;
}

inline Vector3& operator-=(Vector3& a, const Vector3& b)
{
    a = a - b;
    return a;
}

inline float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Swapping the arguments flips the sign. Two vectors in the plane give only a z: (1, 0, 0) and (0,
// 2, 0) give (0, 0, 2).
inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float LengthSquared(const Vector3& v)
{
    return Dot(v, v);
}

inline float Length(const Vector3& v)
{
    return std::sqrt(LengthSquared(v));
}

// Works on its own copy, so the caller's vector keeps its length.
inline Vector3 Normalized(Vector3 v)
{
    v.Normalize();
    return v;
}

} // namespace Corvath

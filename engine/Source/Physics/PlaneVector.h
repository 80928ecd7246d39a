#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

// A vector of the x/y plane, for the solver's loops, which leave z alone.
struct PlaneVector
{
    float x;
    float y;
};

inline PlaneVector InPlane(const Vector3& v)
{
    return {v.x, v.y};
}

inline PlaneVector operator+(const PlaneVector& a, const PlaneVector& b)
{
    return {a.x + b.x, a.y + b.y};
}

inline PlaneVector operator-(const PlaneVector& a, const PlaneVector& b)
{
    return {a.x - b.x, a.y - b.y};
}

inline PlaneVector operator*(const PlaneVector& v, float factor)
{
    return {v.x * factor, v.y * factor};
}

inline PlaneVector& operator+=(PlaneVector& a, const PlaneVector& b)
{
    a.x += b.x;
    a.y += b.y;
    return a;
}

inline PlaneVector& operator-=(PlaneVector& a, const PlaneVector& b)
{
    a.x -= b.x;
    a.y -= b.y;
    return a;
}

inline float Dot(const PlaneVector& a, const PlaneVector& b)
{
    return a.x * b.x + a.y * b.y;
}

// The z component of the cross product: how much a push b at lever arm a turns.
inline float Cross(const PlaneVector& a, const PlaneVector& b)
{
    return a.x * b.y - a.y * b.x;
}

// The velocity that a spin about z gives a point at lever arm r.
inline PlaneVector SpinAt(float spin, const PlaneVector& r)
{
    return {-spin * r.y, spin * r.x};
}

// Turned a quarter turn counter-clockwise.
inline PlaneVector Perpendicular(const PlaneVector& v)
{
    return {-v.y, v.x};
}

} // namespace Corvath

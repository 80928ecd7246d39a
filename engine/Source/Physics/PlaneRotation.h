#pragma once

#include "Math/Vector3.h"
#include "Physics/PlaneVector.h"

#include <cmath>

namespace Corvath
{

// A turn about the z axis: R(a) maps (x, y) to (x cos a - y sin a, x sin a + y cos a) and keeps z.
// The sine and cosine are taken once for all the points turned by the same angle.
class PlaneRotation
{
public:
    explicit PlaneRotation(float angle) : m_Cos(std::cos(angle)), m_Sin(std::sin(angle)) {}

    Vector3 Apply(const Vector3& v) const
    {
        return {v.x * m_Cos - v.y * m_Sin, v.x * m_Sin + v.y * m_Cos, v.z};
    }
    PlaneVector Apply(const PlaneVector& v) const
    {
        return {v.x * m_Cos - v.y * m_Sin, v.x * m_Sin + v.y * m_Cos};
    }
    // R(-a): from world orientation into the turned frame.
    Vector3 Undo(const Vector3& v) const
    {
        return {v.x * m_Cos + v.y * m_Sin, -v.x * m_Sin + v.y * m_Cos, v.z};
    }

private:
    float m_Cos;
    float m_Sin;
};

} // namespace Corvath

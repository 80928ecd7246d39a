#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

// The inverse of a symmetric 2 x 2 effective mass matrix K of a point constraint in the plane. A singular
// K gives the zero matrix: the constraint then applies nothing.
class PointMassMatrix
{
public:
    PointMassMatrix() = default;
    PointMassMatrix(float kxx, float kyy, float kxy)
    {
        const float determinant = kxx * kyy - kxy * kxy;
        if (determinant != 0.0f)
        {
            m_XX = kyy / determinant;
            m_XY = -kxy / determinant;
            m_YY = kxx / determinant;
        }
    }

    // K of a point pinned to two bodies: the sum of their inverse masses, and for each its inverse inertia
    // and the lever arm (x, y) from its position to the point.
    static PointMassMatrix OfPinnedPoint(float inverseMass, float firstInertia, float r1x, float r1y,
                                         float secondInertia, float r2x, float r2y)
    {
        return PointMassMatrix(inverseMass + firstInertia * r1y * r1y + secondInertia * r2y * r2y,
                               inverseMass + firstInertia * r1x * r1x + secondInertia * r2x * r2x,
                               -firstInertia * r1x * r1y - secondInertia * r2x * r2y);
    }

    // The x and y of M v; z is 0.
    Vector3 Times(const Vector3& v) const { return {m_XX * v.x + m_XY * v.y, m_XY * v.x + m_YY * v.y, 0.0f}; }

private:
    float m_XX = 0.0f;
    float m_XY = 0.0f;
    float m_YY = 0.0f;
};

} // namespace Corvath

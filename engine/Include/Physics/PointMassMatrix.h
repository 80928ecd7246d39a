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

    // The x and y of M v; z is 0.
    Vector3 Times(const Vector3& v) const { return {m_XX * v.x + m_XY * v.y, m_XY * v.x + m_YY * v.y, 0.0f}; }

private:
    float m_XX = 0.0f;
    float m_XY = 0.0f;
    float m_YY = 0.0f;
};

} // namespace Corvath

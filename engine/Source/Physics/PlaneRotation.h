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

    float Cos() const { return m_Cos; }
    float Sin() const { return m_Sin; }
    Vector3 Apply(const Vector3& v) const
    {
        return {v.x * m_Cos - v.y * m_Sin, v.x * m_Sin + v.y * m_Cos, v.z};
    }
    PlaneVector Apply(const PlaneVector& v) const
    {
        return {v.x * m_Cos - v.y * m_Sin, v.x * m_Sin + v.y * m_Cos};
    }
    // Turns on by a small angle without a sine or cosine, through their series to the third order: a turn
    // by 0.1 is off by less than 1e-5.
    void TurnBy(float delta)
    {
        const float cosDelta = 1.0f - 0.5f * delta * delta;
        const float sinDelta = delta * (1.0f - delta * delta / 6.0f);
        const float c = m_Cos * cosDelta - m_Sin * sinDelta;
        m_Sin = m_Sin * cosDelta + m_Cos * sinDelta;
        m_Cos = c;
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

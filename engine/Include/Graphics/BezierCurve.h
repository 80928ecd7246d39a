#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

struct SSplinePoint
{
    float m_X = 0.0f;
    float m_Y = 0.0f;

    bool operator==(const SSplinePoint&) const = default;
};

// The Bezier curve of its control points in a plane, sampled at kSampleCount points evenly spaced in its
// parameter. The spline lays its ribbon along the samples; a game may follow the curve without drawing it.
class CBezierCurve
{
public:
    static constexpr int32_t kSampleCount = 30;

    // False, keeping the previous curve, for fewer than two points.
    bool SetControlPoints(std::span<const SSplinePoint> points);

    // The point at a parameter from 0 (the first control point) to 1 (the last), clamped; the origin for
    // a curve without control points.
    SSplinePoint GetPoint(float t) const;
    // The length of the sampled curve.
    float GetLength() const { return m_Length; }
    const std::vector<SSplinePoint>& GetSamples() const { return m_Samples; }
    const std::vector<SSplinePoint>& GetControlPoints() const { return m_ControlPoints; }
    // Forgets the samples; the control points stay.
    void ClearSamples() { m_Samples.clear(); }

private:
    std::vector<SSplinePoint> m_ControlPoints;
    std::vector<SSplinePoint> m_Samples;
    float m_Length = 0.0f;
};

} // namespace Corvath

/*
 * Evaluates a Bezier curve of its control points and measures it as a chain of straight pieces.
 * Build keeps a copy of the points, samples the curve at even steps of the parameter and adds up
 * the distances between samples; GetPoint works from the control points, not the samples.
 */
#include "Campaign/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace
{

// De Casteljau's construction on a copy of the control points.
SMapPoint BezierPoint(std::vector<SMapPoint> scratch, const float t)
{
    // Each round blends neighbours and leaves one point fewer: x values 0, 10, 20 at t 0.5 become
    // 5, 15 and then 10. Going upwards keeps scratch[i + 1] at its old value until it has been
    // used.
    for (size_t count = scratch.size(); count > 1; --count)
    {
        for (size_t i = 0; i + 1 < count; ++i)
        {
            scratch[i].x += (scratch[i + 1].x - scratch[i].x) * t;
            scratch[i].y += (scratch[i + 1].y - scratch[i].y) * t;
        }
    }
    return scratch.empty() ? SMapPoint{} : scratch.front();
}

} // namespace

bool CPathCurve::Build(const std::span<const SMapPoint> points)
{
    if (points.size() < 2)
    {
        return false;
    }
    m_ControlPoints.assign(points.begin(), points.end());
    m_Samples.resize(kSampleCount);
    // Dividing by 29, not 30, puts the last sample at parameter 1, on the last control point.
    constexpr float kLastSample = static_cast<float>(kSampleCount - 1);
    for (int32_t index = 0; index < kSampleCount; ++index)
    {
        m_Samples[static_cast<size_t>(index)] =
            BezierPoint(m_ControlPoints, static_cast<float>(index) / kLastSample);
    }
    // Straight chords cut the bends, so the sum can fall a little short of the true curve.
    m_Length = 0.0f;
    for (size_t index = 1; index < m_Samples.size(); ++index)
    {
        m_Length += std::hypot(m_Samples[index].x - m_Samples[index - 1].x,
                               m_Samples[index].y - m_Samples[index - 1].y);
    }
    return true;
}

SMapPoint CPathCurve::GetPoint(const float t) const
{
    return BezierPoint(m_ControlPoints, std::clamp(t, 0.0f, 1.0f));
}

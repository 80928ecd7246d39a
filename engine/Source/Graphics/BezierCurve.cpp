/*
 * Evaluates a Bezier curve from two or more control points by repeated interpolation.
 * SetControlPoints also fills a table of samples at even steps of t and adds up the distances
 * between them as the length, while GetPoint computes from the control points afresh.
 */
#include "Graphics/BezierCurve.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{
constexpr float kLastSample = static_cast<float>(CBezierCurve::kSampleCount - 1);

SSplinePoint Lerp(const SSplinePoint& from, const SSplinePoint& to, const float t)
{
    return {from.m_X + (to.m_X - from.m_X) * t, from.m_Y + (to.m_Y - from.m_Y) * t};
}

float Distance(const SSplinePoint& a, const SSplinePoint& b)
{
    return std::hypot(b.m_X - a.m_X, b.m_Y - a.m_Y);
}

// De Casteljau: neighbouring points are interpolated at t until one point is left. The scratch list holds
// the points.
SSplinePoint BezierPoint(std::vector<SSplinePoint>& scratch, const float t)
{
    for (size_t count = scratch.size(); count > 1; --count)
    {
        // Going upwards in place works because index + 1 still holds the previous round's point.
        // At t = 0.5, X values 0, 4, 12 become 2, 8 and then 5.
        for (size_t index = 0; index + 1 < count; ++index)
        {
            scratch[index] = Lerp(scratch[index], scratch[index + 1], t);
        }
    }
    return scratch.front();
}
} // namespace

bool CBezierCurve::SetControlPoints(const std::span<const SSplinePoint> points)
{
    // Too few points leave the previous curve untouched.
    if (points.size() < 2)
    {
        return false;
    }
    m_ControlPoints.assign(points.begin(), points.end());
    m_Samples.resize(kSampleCount);
    // The ends are copied, so they carry no rounding error.
    m_Samples.front() = m_ControlPoints.front();
    m_Samples.back() = m_ControlPoints.back();
    std::vector<SSplinePoint> scratch;
    for (int32_t index = 1; index + 1 < kSampleCount; ++index)
    {
        // BezierPoint overwrites its list, so each sample needs a fresh copy.
        scratch = m_ControlPoints;
        m_Samples[static_cast<size_t>(index)] = BezierPoint(scratch, static_cast<float>(index) / kLastSample);
    }
    m_Length = 0.0f;
    for (size_t index = 1; index < m_Samples.size(); ++index)
    {
        m_Length += Distance(m_Samples[index - 1], m_Samples[index]);
    }
    return true;
}

SSplinePoint CBezierCurve::GetPoint(const float t) const
{
    // BezierPoint needs at least one point.
    if (m_ControlPoints.empty())
    {
        return {};
    }
    std::vector<SSplinePoint> scratch = m_ControlPoints;
    return BezierPoint(scratch, std::clamp(t, 0.0f, 1.0f));
}

} // namespace Corvath

#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A point of the campaign map's plane.
struct SMapPoint
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const SMapPoint&) const = default;
};

// The Bezier curve of a path's control points, sampled at a fixed number of points; the cursor travels it by
// its sampled length and the drawing lays its ribbon along the samples.
class CPathCurve
{
public:
    static constexpr int32_t kSampleCount = 30;

    // False, keeping the previous curve, for fewer than two points.
    bool Build(std::span<const SMapPoint> points);
    // The point at a parameter from 0 (the first control point) to 1 (the last); the origin for an empty
    // curve.
    SMapPoint GetPoint(float t) const;
    // The length of the sampled curve.
    float GetLength() const { return m_Length; }
    const std::vector<SMapPoint>& GetSamples() const { return m_Samples; }

private:
    std::vector<SMapPoint> m_ControlPoints;
    std::vector<SMapPoint> m_Samples;
    float m_Length = 0.0f;
};

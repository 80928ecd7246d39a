/*
 * Answers geometric questions about closed outlines and cuts them into triangles. Nearly
 * everything rests on the cross product: its sum over the edges gives direction, area and
 * centroid, and its sign at a corner tells a right turn from a left one. The functions keep no
 * state and leave the outline as it is; triangulation works on a copy. It also needs a clockwise
 * outline, which it does not check.
 */
#include "GameRegion/RegionGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr float kConvexTolerance = 0.1f;
constexpr float kCollinearLimit = 0.01f;
constexpr float kFirstBestDistance = 100000.0f;

// Positive when b points to the left of a, negative when it points to the right, zero when they
// are parallel.
float Cross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

Vec2 Minus(const Vec2& a, const Vec2& b)
{
    return {a.x - b.x, a.y - b.y};
}

float Dot(const Vec2& a, const Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// Wraps from the last point to the first. The outline must not be empty, as the remainder would
// divide by zero.
const Vec2& Next(std::span<const Vec2> outline, size_t index)
{
    return outline[(index + 1) % outline.size()];
}

// Negative for clockwise outlines: (0,0), (0,1), (1,1), (1,0) gives 0 - 1 - 1 + 0 = -2, twice the
// area of 1.
float TwiceSignedArea(std::span<const Vec2> outline)
{
    float sum = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        sum += Cross(outline[i], Next(outline, i));
    }
    return sum;
}

// Takes the short way round: from 170 to -170 degrees the raw difference is -340, which becomes
// 20. Without this an edge crossing the cut of atan2 would spoil the sum in PointInPolygon.
float WrappedAngle(float angle)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    while (angle > kPi)
    {
        angle -= 2.0f * kPi;
    }
    while (angle < -kPi)
    {
        angle += 2.0f * kPi;
    }
    return angle;
}

// Where two collinear segments share more than a point along their line.
bool CollinearOverlap(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d)
{
    const Vec2 along = Minus(b, a);
    const float length = Dot(along, along);
    // With a and b equal there is no direction to project on, and the division below would be by
    // zero.
    if (length == 0.0f)
    {
        return Dot(Minus(c, a), Minus(c, a)) == 0.0f || Dot(Minus(d, a), Minus(d, a)) == 0.0f;
    }
    // Positions of c and d along a-b, 0 at a and 1 at b. Touching ends pass too: 1 and 2 overlap
    // the range 0 to 1.
    const float tc = Dot(Minus(c, a), along) / length;
    const float td = Dot(Minus(d, a), along) / length;
    return std::max(tc, td) >= 0.0f && std::min(tc, td) <= 1.0f;
}

} // namespace

bool PolygonIsClockwise(std::span<const Vec2> outline)
{
    return !outline.empty() && TwiceSignedArea(outline) < 0.0f;
}

bool PolygonIsConvex(std::span<const Vec2> outline)
{
    if (outline.size() <= 3)
    {
        return true;
    }
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i)
    {
        const Vec2& previous = outline[(i + count - 1) % count];
        const Vec2& point = outline[i];
        const float a = previous.y - point.y;
        const float b = point.x - previous.x;
        const float c = -(a * point.x + b * point.y);
        const auto line = [&](const Vec2& p) { return a * p.x + b * p.y + c; };
        // The point after the edge sets the expected side. If it lies on the line, side is 0 and
        // this edge rejects nothing.
        const float side = line(Next(outline, i));
        for (const Vec2& other : outline)
        {
            // The tolerance applies to the product of both line values. For (0,0), (4,0), (1,1),
            // (0,4) the edge ending at (1,1) gives side -8 and 4 for (0,0): -32, so not convex.
            if (side * line(other) < -kConvexTolerance)
            {
                return false;
            }
        }
    }
    return true;
}

bool PointInPolygon(const Vec2& point, std::span<const Vec2> outline)
{
    if (outline.empty())
    {
        return false;
    }
    float swept = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2 start = Minus(outline[i], point);
        const Vec2 end = Minus(Next(outline, i), point);
        swept += WrappedAngle(std::atan2(end.y, end.x) - std::atan2(start.y, start.x));
    }
    // The sweep is near a full turn, 2 pi either way, for a point inside a simple outline and near
    // 0 outside; pi lies halfway.
    return std::fabs(swept) > std::numbers::pi_v<float>;
}

bool PointInPolygonEvenOdd(std::span<const Vec2> outline, const Vec2& point)
{
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2& a = outline[i];
        const Vec2& b = Next(outline, i);
        // One end must be strictly above and the other not, so a corner at the point's height is
        // not counted twice. Level edges are skipped, which keeps the division below from being by
        // zero.
        if ((a.y > point.y) != (b.y > point.y))
        {
            const float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x > crossingX)
            {
                inside = !inside;
            }
        }
    }
    return inside;
}

bool SegmentsIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d)
{
    const Vec2 ab = Minus(b, a);
    const Vec2 cd = Minus(d, c);
    const Vec2 ac = Minus(c, a);
    const float denominator = Cross(ab, cd);
    const float alongCd = Cross(ac, ab);
    const float alongAb = Cross(ac, cd);
    // Tested before the division, because nearly collinear segments would give meaningless
    // quotients.
    if (std::fabs(denominator) < kCollinearLimit && std::fabs(alongCd) < kCollinearLimit &&
        std::fabs(alongAb) < kCollinearLimit)
    {
        return CollinearOverlap(a, b, c, d);
    }
    if (denominator == 0.0f)
    {
        return false;
    }
    const float t = alongAb / denominator;
    const float u = alongCd / denominator;
    // The strict limits leave out shared end points, so neighbouring edges that meet at an angle
    // do not cross. For (0,0)-(2,2) and (0,2)-(2,0) the denominator is -8 and both products are
    // -4, so t = u = 0.5.
    return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}

Vec2 ClosestPointOnOutline(std::span<const Vec2> outline, const Vec2& point)
{
    // Edges this far away or farther are ignored; if that holds for all, the result is the same as
    // without points.
    float best = kFirstBestDistance;
    Vec2 offset;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2& a = outline[i];
        const Vec2 edge = Minus(Next(outline, i), a);
        const float length = Dot(edge, edge);
        // For the edge (0,0)-(4,0) and the point (6,3), t is 24 / 16 = 1.5, cut to 1, so the
        // offset is (-2, -3). An edge of no length uses its start.
        const float t = length > 0.0f ? std::clamp(Dot(Minus(point, a), edge) / length, 0.0f, 1.0f) : 0.0f;
        const Vec2 foot{a.x + edge.x * t, a.y + edge.y * t};
        const Vec2 toFoot = Minus(foot, point);
        const float distance = std::sqrt(Dot(toFoot, toFoot));
        if (distance < best)
        {
            best = distance;
            offset = toFoot;
        }
    }
    return offset;
}

float PolygonArea(std::span<const Vec2> outline)
{
    return std::fabs(TwiceSignedArea(outline)) / 2.0f;
}

bool PolygonCentroid(std::span<const Vec2> outline, Vec2& centroid)
{
    // The sign is kept, so that it cancels the sign of the weights and both directions give the
    // same centre.
    const float area = TwiceSignedArea(outline) / 2.0f;
    if (area == 0.0f)
    {
        return false;
    }
    Vec2 sum;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2& a = outline[i];
        const Vec2& b = Next(outline, i);
        const float weight = Cross(a, b);
        sum.x += (a.x + b.x) * weight;
        sum.y += (a.y + b.y) * weight;
    }
    centroid = {sum.x / (6.0f * area), sum.y / (6.0f * area)};
    return true;
}

std::vector<Triangle> TriangulateClockwise(std::span<const Vec2> outline)
{
    std::vector<Triangle> triangles;
    std::vector<Vec2> working(outline.begin(), outline.end());
    while (working.size() >= 4)
    {
        const size_t count = working.size();
        bool clipped = false;
        for (size_t i = 0; i < count && !clipped; ++i)
        {
            const Vec2& previous = working[(i + count - 1) % count];
            const Vec2& corner = working[i];
            const Vec2& next = working[(i + 1) % count];
            // A left turn or a straight corner cannot be an ear.
            if (Cross(Minus(previous, corner), Minus(next, corner)) <= 0.0f)
            {
                continue;
            }
            const std::array<Vec2, 3> ear{previous, corner, next};
            bool empty = true;
            for (size_t j = 0; j < count && empty; ++j)
            {
                const bool cornerOfEar = j == i || j == (i + 1) % count || j == (i + count - 1) % count;
                // For (0,0), (0,4), (1,1), (4,0) the ear at (0,0) holds (1,1) and is refused; the
                // one at (0,4) is clipped, leaving three points.
                empty = cornerOfEar || !PointInPolygonEvenOdd(ear, working[j]);
            }
            if (empty)
            {
                triangles.push_back(ear);
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
                // Ends the pass, since count and the references into working are stale after the
                // erase.
                clipped = true;
            }
        }
        // No corner was removed, so another pass would find the same and never end.
        if (!clipped)
        {
            return triangles;
        }
    }
    if (working.size() == 3)
    {
        triangles.push_back({working[0], working[1], working[2]});
    }
    return triangles;
}

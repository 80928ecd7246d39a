/*
 * Finds the outline point nearest to a given point, and tells whether a point is inside, by
 * walking the polygon's edges with the last vertex joined to the first. Both work on world
 * vertices, so the shape's UpdateGeometry has to run after a move.
 */
#include "PolygonBoundary.h"

#include "Physics/Shape.h"
#include "Physics/VectorOperators.h"

#include <algorithm>

namespace Corvath
{

BoundaryPoint ClosestBoundaryPoint(const IShape& polygon, const Vector3& point)
{
    const uint32_t count = polygon.GetVertexCount();
    BoundaryPoint closest;
    // If no edge comes closer than this, as when all vertices coincide, the result is returned as
    // it was constructed.
    float bestDistance = 1e10f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3& start = *polygon.GetWorldVertex(i);
        const Vector3& end = *polygon.GetWorldVertex((i + 1) % count);
        const float length = Length(end - start);
        if (length == 0.0f)
        {
            // Coincident neighbours have no edge to be near to.
            continue;
        }
        const Vector3 along = (end - start) / length;
        const float projection = Dot(point - start, along);
        // Clamped to the edge: from (0, 0) to (4, 0), the point (6, 1) projects to 6, so the
        // nearest point is the end (4, 0).
        const float reach = projection < 0.0f ? 0.0f : std::min(length, projection);
        const Vector3 nearest = start + along * reach;
        const float distance = Length(point - nearest);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            closest.m_Point = nearest;
            if (projection < 0.0f)
            {
                closest.m_Normal = Normalized(point - start);
            }
            else if (projection > length)
            {
                closest.m_Normal = Normalized(point - end);
            }
            else
            {
                // Outward only for vertices that run clockwise with y up: a box's right edge runs
                // along (0, -1), which gives (1, 0).
                closest.m_Normal = {-along.y, along.x, 0.0f};
            }
        }
    }
    return closest;
}

bool IsInsidePolygon(const IShape& polygon, const Vector3& point)
{
    const uint32_t count = polygon.GetVertexCount();
    bool inside = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3& a = *polygon.GetWorldVertex(i);
        const Vector3& b = *polygon.GetWorldVertex((i + 1) % count);
        // Counts the edges crossed to the left of the point; an odd number means inside. Level
        // edges fail the first comparison, so b.y - a.y is never 0 in the division, and a vertex
        // at the point's height is not counted twice where the outline passes through it.
        if ((point.y < a.y) != (point.y < b.y) && point.x > (point.y - a.y) / (b.y - a.y) * (b.x - a.x) + a.x)
        {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace Corvath

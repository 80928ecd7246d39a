#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

class IShape;

struct BoundaryPoint
{
    Vector3 m_Point;
    // Out of the polygon: the edge's outward normal, or from the nearest vertex toward the point.
    Vector3 m_Normal;
};

// The point of a polygon's outline nearest to a point, over its world vertices; the first of equally near
// edges wins.
BoundaryPoint ClosestBoundaryPoint(const IShape& polygon, const Vector3& point);

// Crossing test in x and y over the world vertices.
bool IsInsidePolygon(const IShape& polygon, const Vector3& point);

} // namespace Corvath

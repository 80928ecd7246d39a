/*
 * Finds the single contact between a circle and a polygon, with one routine for each order of the
 * pair. Both rely on Touch, which measures from the circle's centre to the nearest point of the
 * outline. They differ in the sign of the normal and in the side on which the circle's radius and
 * anchor are stored.
 */
#include "ContactMaking.h"
#include "Physics/Body.h"
#include "Physics/CircleShape.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/NarrowPhase.h"
#include "Physics/VectorOperators.h"
#include "PolygonBoundary.h"

namespace Corvath
{

namespace
{

struct CircleAgainstPolygon
{
    BoundaryPoint m_Boundary;
    float m_Depth;
};

// The circle touches when it reaches the outline or its centre is inside; the depth is then radius minus
// distance, not positive for a centre inside.
bool Touch(const CCircleShape& circle, const IShape& polygon, CircleAgainstPolygon& touch)
{
    const Vector3& centre = circle.GetWorldPosition();
    // Filled in before the outcome is known, so callers may use it only when Touch returns true.
    touch.m_Boundary = ClosestBoundaryPoint(polygon, centre);
    const float distance = Length(centre - touch.m_Boundary.m_Point);
    touch.m_Depth = circle.GetRadius() - distance;
    // The inside test runs only when the outline is out of reach, and catches a small circle lying
    // wholly within a large polygon.
    return circle.GetRadius() > distance || IsInsidePolygon(polygon, centre);
}

} // namespace

void CollideCircleWithPolygon(ContactPair& pair)
{
    // The circle must be the pair's first shape, as the cast does not check its kind.
    const auto& circle = static_cast<const CCircleShape&>(*pair.m_FirstShape);
    const IShape& polygon = *pair.m_SecondShape;
    CircleAgainstPolygon touch;
    if (!Touch(circle, polygon, touch))
    {
        return;
    }
    CBody& polygonBody = *polygon.GetBody();
    const Vector3& point = touch.m_Boundary.m_Point;
    // The boundary normal points out of the polygon. Negated, it runs from the first shape to the
    // second, as it does between two circles.
    const Vector3 normal = -touch.m_Boundary.m_Normal;
    // The contact point lies on the polygon's outline, not in the middle of the overlap as for two
    // circles. The polygon's side gets a rim of 0.
    AddSoleContactPoint(
        pair, {point, normal, touch.m_Depth,
               OffsetInBody(*circle.GetBody(), circle.GetLocalOffset() + normal * circle.GetRadius()),
               OffsetInBody(polygonBody, point - polygonBody.GetPosition()), true, circle.GetRadius(), 0.0f});
}

void CollidePolygonWithCircle(ContactPair& pair)
{
    const IShape& polygon = *pair.m_FirstShape;
    const auto& circle = static_cast<const CCircleShape&>(*pair.m_SecondShape);
    CircleAgainstPolygon touch;
    if (!Touch(circle, polygon, touch))
    {
        return;
    }
    CBody& polygonBody = *polygon.GetBody();
    const Vector3& point = touch.m_Boundary.m_Point;
    // With the polygon first, the outward normal already runs from first to second and keeps its
    // sign.
    const Vector3& normal = touch.m_Boundary.m_Normal;
    AddSoleContactPoint(
        pair, {point, normal, touch.m_Depth, OffsetInBody(polygonBody, point - polygonBody.GetPosition()),
               OffsetInBody(*circle.GetBody(), circle.GetLocalOffset() - normal * circle.GetRadius()), true,
               0.0f, circle.GetRadius()});
}

} // namespace Corvath

/*
 * Compares the distance between two circles' centres with the sum of their radii and records one
 * contact when they overlap. For centres that lie apart, the normal is the unit vector from the
 * first circle to the second; centres too close together to give a direction take theirs from the
 * bodies' velocities.
 */
#include "ContactMaking.h"
#include "Physics/Body.h"
#include "Physics/CircleShape.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/NarrowPhase.h"
#include "Physics/VectorOperators.h"

namespace Corvath
{

namespace
{

// Lengths below this are not divided by, whether they are distances or speeds.
constexpr float kSmallLength = 1e-6f;

// Circles on one spot: push along the faster body's path back, or along x when neither moves.
Vector3 NormalOfCoincidentCircles(const CBody& first, const CBody& second)
{
    const Vector3& firstVelocity = first.GetVelocity();
    const Vector3& secondVelocity = second.GetVelocity();
    const float firstSpeed = Length(firstVelocity);
    const float secondSpeed = Length(secondVelocity);
    if (firstSpeed <= kSmallLength && secondSpeed <= kSmallLength)
    {
        return {1.0f, 0.0f, 0.0f};
    }
    // The greater speed is the divisor, and the test above ensures that it exceeds kSmallLength.
    // Equal speeds choose the second body.
    return secondSpeed < firstSpeed ? -firstVelocity / firstSpeed : -secondVelocity / secondSpeed;
}

} // namespace

void CollideCircles(ContactPair& pair)
{
    const auto& first = static_cast<const CCircleShape&>(*pair.m_FirstShape);
    const auto& second = static_cast<const CCircleShape&>(*pair.m_SecondShape);
    const Vector3 between = second.GetWorldPosition() - first.GetWorldPosition();
    const float distance = Length(between);
    const float reach = first.GetRadius() + second.GetRadius();
    // Circles that just touch make no contact. The negated form also returns when the distance is
    // NaN.
    if (!(reach > distance))
    {
        return;
    }
    CBody& firstBody = *first.GetBody();
    CBody& secondBody = *second.GetBody();
    const Vector3 normal =
        distance >= kSmallLength ? between / distance : NormalOfCoincidentCircles(firstBody, secondBody);
    // Radii 2 and 1 with centres 2.5 apart give a depth of 0.5. The point then lies 2 - 0.25 =
    // 1.75 from the first centre, halfway through the overlap from 1.5 to 2.
    const float depth = reach - distance;
    // The middle of the overlap.
    const Vector3 point = first.GetWorldPosition() + normal * (first.GetRadius() - depth / 2.0f);
    AddSoleContactPoint(pair,
                        {point, normal, depth,
                         OffsetInBody(firstBody, first.GetLocalOffset() + normal * first.GetRadius()),
                         OffsetInBody(secondBody, second.GetLocalOffset() - normal * second.GetRadius()),
                         true, first.GetRadius(), second.GetRadius()});
}

} // namespace Corvath

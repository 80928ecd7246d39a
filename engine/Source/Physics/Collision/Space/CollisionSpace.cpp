/*
 * Picks the narrow-phase routine for a pair from a table indexed by the types of its first and
 * second shape, filled in the constructor, and runs it. A repeated run uses the same lookup,
 * between two steps that handle the contacts the pair already holds.
 */
#include "Physics/Collision/Space/CollisionSpace.h"

#include "Physics/Collision/ContactMaking.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/NarrowPhase.h"
#include "Physics/Shape.h"

namespace Corvath
{

ICollisionSpace::ICollisionSpace()
{
    // The lookup is not symmetric: circle-box and box-circle are separate slots, so both orders
    // are registered.
    SetPairHandler(kCircleShape, kCircleShape, &CollideCircles);
    SetPairHandler(kCircleShape, kBoxShape, &CollideCircleWithPolygon);
    SetPairHandler(kCircleShape, kPolygonShape, &CollideCircleWithPolygon);
    SetPairHandler(kBoxShape, kCircleShape, &CollidePolygonWithCircle);
    SetPairHandler(kPolygonShape, kCircleShape, &CollidePolygonWithCircle);
    for (const int32_t first : {kBoxShape, kPolygonShape})
    {
        for (const int32_t second : {kBoxShape, kPolygonShape})
        {
            SetPairHandler(first, second, &CollidePolygons);
        }
    }
}

void ICollisionSpace::SetPairHandler(int32_t firstType, int32_t secondType, PairHandler handler)
{
    // Types outside the table are ignored, which keeps the write within its bounds.
    if (firstType >= 0 && firstType < kTypeCount && secondType >= 0 && secondType < kTypeCount)
    {
        m_PairHandlers[firstType * kTypeCount + secondType] = handler;
    }
}

void ICollisionSpace::RunNarrowPhase(ContactPair& pair) const
{
    const PairHandler handler =
        m_PairHandlers[pair.m_FirstShape->GetShapeType() * kTypeCount + pair.m_SecondShape->GetShapeType()];
    // A null slot leaves the pair without new contacts.
    if (handler != nullptr)
    {
        handler(pair);
    }
}

void ICollisionSpace::RunNarrowPhaseAgain(ContactPair& pair) const
{
    SetContactsAside(pair);
    RunNarrowPhase(pair);
    ReleaseDiscontinuedContacts(pair);
}

} // namespace Corvath

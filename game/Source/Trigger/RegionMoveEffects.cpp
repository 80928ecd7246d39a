/*
 * Moves a region's body so that its centre lands on an object's body or on another region's
 * centre. Both effects find the centre and the destination first, give up when either is missing,
 * and share MoveRegionTo for the move itself.
 */
#include "Trigger/RegionMoveEffects.h"

#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Trigger/TeleportMoves.h"

#include "Physics/Body.h"
#include "Physics/Simulation.h"

namespace
{

// The region's body leaves its world for the move and goes back when it was in it.
void MoveRegionTo(CGameRegion& region, const Corvath::Vector3& centre, const float x, const float y)
{
    // The body is used without a null test: callers come here only after RegionCentre gave a
    // centre, which needs a body.
    Corvath::CBody* const body = region.GetBody();
    Corvath::CSimulation* const world = region.GetWorld();
    // Remembered before the removal, so that a body that was outside the world is not added by the
    // move.
    const bool inWorld = world != nullptr && body->IsInSimulation();
    if (inWorld)
    {
        world->RemoveBody(body);
    }
    region.MoveBodyTo(x, y, centre.x, centre.y);
    if (inWorld)
    {
        world->AddBody(body);
    }
}

} // namespace

CEffectMoveRegionToEntity::CEffectMoveRegionToEntity()
    : TResolvingEffect({kOptionRegion, kOptionObject}, "Move {} to {}")
{
}

void CEffectMoveRegionToEntity::Execute(IGameObject* const target)
{
    CGameRegion* const region = GetResolved(0).region;
    const std::optional<Corvath::Vector3> centre = RegionCentre(region);
    const IMatterObject* const object = AsPhysical(ObjectOr(1, target));
    // The position is read once, so the region does not follow the object afterwards.
    const Corvath::CBody* const body = object != nullptr ? object->GetBody() : nullptr;
    if (!centre || body == nullptr)
    {
        return;
    }
    MoveRegionTo(*region, *centre, body->GetPosition().x, body->GetPosition().y);
}

CEffectMoveRegionToRegion::CEffectMoveRegionToRegion()
    : TResolvingEffect({kOptionRegion, kOptionRegion}, "Move {} to {}")
{
}

void CEffectMoveRegionToRegion::Execute(IGameObject* /*target*/)
{
    CGameRegion* const region = GetResolved(0).region;
    const std::optional<Corvath::Vector3> centre = RegionCentre(region);
    // With the same region in both options the destination is its own centre.
    const std::optional<Corvath::Vector3> destination = RegionCentre(GetResolved(1).region);
    if (!centre || !destination)
    {
        return;
    }
    MoveRegionTo(*region, *centre, destination->x, destination->y);
}

#include "Trigger/PlacementEffects.h"

#include "Core/Game.h"
#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Ship/Ship.h"
#include "Trigger/EffectGames.h"
#include "Trigger/TeleportMoves.h"

#include "Physics/Body.h"

#include <vector>

namespace
{

// Game time an object waits between two teleports to the region that show their bursts, seconds.
constexpr double kBurstInterval = 0.1;

// A copy of the object placed at the destination, forced, with its AI restarted there, showing the bursts
// from where the copy was made; nothing when the game makes no copy.
void PlaceCopy(CGame& game, const IMatterObject& original, const Corvath::Vector3& destination)
{
    IMatterObject* const copy = AsPhysical(game.SpawnObject(&original, 0));
    if (copy == nullptr)
    {
        return;
    }
    const bool bursts = copy->ShowsBursts();
    const float size = copy->GetBurstSize();
    const Corvath::Vector3 made = copy->GetPosition();
    copy->SetPosition(destination.x, destination.y, destination.z, true);
    const Corvath::Vector3 placed = copy->GetPosition();
    ReapplyAI(*copy);
    if (bursts)
    {
        ShowTeleportBursts(&game, made, placed, size);
    }
}

// Ships and doors are copied, player ships are not.
bool IsCopiedFromRegion(const IMatterObject& object)
{
    if (object.GetTypeTag() != kTagShip || !object.IsAlive())
    {
        return false;
    }
    const auto* const ship = dynamic_cast<const CShip*>(&object);
    return ship == nullptr || !ship->IsPlayerShip();
}

// The move of a teleport and its bursts when they show.
void Teleport(CGame* const game, IMatterObject& object, const Corvath::Vector3& destination,
              const bool bursts)
{
    const float size = object.GetBurstSize();
    const Corvath::Vector3 before = object.GetPosition();
    const Corvath::Vector3 after = MoveObjectBody(game, object, destination);
    ReapplyAI(object);
    if (bursts)
    {
        ShowTeleportBursts(game, before, after, size);
    }
}

} // namespace

CEffectCreateDuplicateUnitAt::CEffectCreateDuplicateUnitAt()
    : TResolvingEffect({kOptionObject, kOptionRegion}, "Duplicate {} at {}")
{
}

void CEffectCreateDuplicateUnitAt::Execute(IGameObject* const target)
{
    const std::optional<Corvath::Vector3> destination = RegionCentre(GetResolved(1).region);
    const IMatterObject* const original = AsLivePhysical(ObjectOr(0, target));
    if (!destination || original == nullptr || m_Game == nullptr)
    {
        return;
    }
    PlaceCopy(*m_Game, *original, *destination);
}

CEffectCreateDuplicateUnitsInRegion::CEffectCreateDuplicateUnitsInRegion()
    : TResolvingEffect({kOptionRegion, kOptionRegion}, "Duplicate all Objects in {} at {}")
{
}

void CEffectCreateDuplicateUnitsInRegion::Execute(IGameObject* /*target*/)
{
    const CGameRegion* const source = GetResolved(0).region;
    const std::optional<Corvath::Vector3> from = RegionCentre(source);
    const std::optional<Corvath::Vector3> to = RegionCentre(GetResolved(1).region);
    if (!from || !to || m_Game == nullptr || !source->HasContacts())
    {
        return;
    }
    const Corvath::Vector3 offset{to->x - from->x, to->y - from->y, to->z - from->z};
    // The copies join the world while the list is read: read a copy of it.
    const std::vector<Corvath::CBody*> contacts = source->GetContacts();
    for (const Corvath::CBody* const body : contacts)
    {
        // A body's value is the matter object it belongs to; other bodies have none.
        const auto* const object = static_cast<const IMatterObject*>(body->GetUserValue());
        if (object == nullptr || !IsCopiedFromRegion(*object))
        {
            continue;
        }
        const Corvath::Vector3 at = object->GetPosition();
        PlaceCopy(*m_Game, *object, {at.x + offset.x, at.y + offset.y, at.z + offset.z});
    }
}

CEffectMoveObjectToRegion::CEffectMoveObjectToRegion()
    : TResolvingEffect({kOptionObject, kOptionRegion}, "Move {} to {}")
{
}

void CEffectMoveObjectToRegion::Execute(IGameObject* const target)
{
    const std::optional<Corvath::Vector3> destination = RegionCentre(GetResolved(1).region);
    IMatterObject* const object = AsLivePhysical(ObjectOr(0, target));
    if (!destination || object == nullptr)
    {
        return;
    }
    const double now = m_Game != nullptr ? m_Game->GetClock().GetGameTime() : 0.0;
    bool bursts = false;
    if (now - object->GetTeleportBurstTime() >= kBurstInterval)
    {
        object->SetTeleportBurstTime(now);
        bursts = object->ShowsBursts();
    }
    Teleport(m_Game, *object, *destination, bursts);
}

CEffectMoveObjectByValue::CEffectMoveObjectByValue()
    : TResolvingEffect({kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                       "Move {} by {}, {}")
{
}

void CEffectMoveObjectByValue::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsLivePhysical(ObjectOr(0, target));
    const Corvath::CBody* const body = object != nullptr ? object->GetBody() : nullptr;
    if (body == nullptr)
    {
        return;
    }
    const Corvath::Vector3& at = body->GetPosition();
    const Corvath::Vector3 destination{at.x + ValueOfOption(1), at.y + ValueOfOption(2), at.z};
    Teleport(m_Game, *object, destination, object->ShowsBursts());
}

/*
 * Removes objects, kills them or works doors on a trigger's order. Removal accepts any object,
 * killing chooses by type tag, and the door effect narrows the object in two steps, to a physical
 * one and then to its door interface, stopping when either is null.
 */
#include "Trigger/ObjectLifeEffects.h"

#include "GameObject/DoorInterface.h"
#include "GameObject/MatterObject.h"

namespace
{

// The State Change option's values.
constexpr int32_t kOpenDoor = 0;
constexpr int32_t kCloseDoor = 1;
constexpr int32_t kToggleDoor = 2;

} // namespace

CEffectRemoveUnit::CEffectRemoveUnit() : TResolvingEffect({kOptionObject}, "Remove {}")
{
}

void CEffectRemoveUnit::Execute(IGameObject* const target)
{
    if (IGameObject* const object = ObjectOr(0, target))
    {
        object->Remove();
    }
}

CEffectKillUnit::CEffectKillUnit() : TResolvingEffect({kOptionObject}, "Kill {}")
{
}

void CEffectKillUnit::Execute(IGameObject* const target)
{
    IGameObject* const object = ObjectOr(0, target);
    if (object == nullptr)
    {
        return;
    }
    if (object->GetTypeTag() == kTagShip)
    {
        // The ship is not removed here: emptying its shield leaves the death to the ship's own
        // handling.
        AsPhysical(object)->SetShield(0.0f, true);
    }
    else if (object->GetTypeTag() == kTagItem)
    {
        object->Remove();
    }
}

CEffectSetEntityState::CEffectSetEntityState()
    : TResolvingEffect({kOptionStateChange, kOptionObject}, "{} State of {}")
{
}

void CEffectSetEntityState::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(1, target));
    IDoor* const door = object != nullptr ? object->AsDoor() : nullptr;
    if (door == nullptr)
    {
        return;
    }
    // The value comes from the option, so one other than 0, 1 or 2 can arrive; it leaves the door
    // as it is.
    switch (m_Options[0].m_StateChange)
    {
    case kOpenDoor:
        door->SetOpen(true);
        break;
    case kCloseDoor:
        door->SetOpen(false);
        break;
    case kToggleDoor:
        door->Toggle();
        break;
    default:
        break;
    }
}

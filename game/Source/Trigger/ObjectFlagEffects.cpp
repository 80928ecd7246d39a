/*
 * Applies a trigger's switches, forces and impulses to physical objects. Each effect resolves its
 * object first and stops when there is none. The flag and force effects accept any physical
 * object, while those that touch the body's dynamics or motion go through AsLivePhysical.
 */
#include "Trigger/ObjectFlagEffects.h"

#include "GameObject/MatterObject.h"
#include "Trigger/EffectGames.h"

#include "Physics/Body.h"

namespace
{

constexpr uint32_t kForceBits = 0xFF;

} // namespace

CEffectSetVisibility::CEffectSetVisibility()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} Visibility: {}")
{
}

void CEffectSetVisibility::Execute(IGameObject* const target)
{
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetVisible(SwitchOf(1));
    }
}

CEffectSetEntityGravity::CEffectSetEntityGravity()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} Gravity: {}")
{
}

void CEffectSetEntityGravity::Execute(IGameObject* const target)
{
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetGravityable(SwitchOf(1));
    }
}

CEffectSetAllowLockOn::CEffectSetAllowLockOn()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Allow Lock On for {}: {}")
{
}

void CEffectSetAllowLockOn::Execute(IGameObject* const target)
{
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetAllowLock(SwitchOf(1));
    }
}

CEffectChangeEntityForce::CEffectChangeEntityForce()
    : TResolvingEffect({kOptionObject, kOptionForces}, "Set {}'s Force to {}")
{
}

void CEffectChangeEntityForce::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOr(0, target));
    if (object == nullptr)
    {
        return;
    }
    // Only the low eight bits count, one for each force: 0x105 becomes 0x05.
    const uint32_t forces = m_Options[1].m_Id & kForceBits;
    object->SetOwnForces(forces);
    // The first beam that grabs an object keeps its forces in effect as its own: they must agree.
    if (!object->IsGravityHeld())
    {
        // While a beam holds the object, only its own forces change here; writing the forces in
        // effect too would override what the beam has set.
        object->SetForces(forces);
    }
}

CEffectSetEntityDynamic::CEffectSetEntityDynamic()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} Dynamic: {}")
{
}

void CEffectSetEntityDynamic::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsLivePhysical(ObjectOr(0, target));
    if (object == nullptr)
    {
        return;
    }
    const bool dynamic = SwitchOf(1);
    // This must stay a named local. It lives to the end of the function, so both changes below
    // happen while the body is outside the simulation; an unnamed temporary would end on this
    // line, before them.
    const CBodyOutOfWorld outside(m_Game, *object);
    object->SetDynamic(dynamic);
    // An object without a body still gets its flag changed.
    if (Corvath::CBody* const body = object->GetBody())
    {
        body->SetDynamic(dynamic);
    }
}

CEffectApplyImpulseToEntity::CEffectApplyImpulseToEntity()
    : TResolvingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionObject},
                       "Apply {}, {} Impulse to {}")
{
}

void CEffectApplyImpulseToEntity::Execute(IGameObject* const target)
{
    IMatterObject* const object = AsLivePhysical(ObjectOr(2, target));
    Corvath::CBody* const body = object != nullptr ? object->GetBody() : nullptr;
    if (body == nullptr)
    {
        return;
    }
    // The impulse stays in the plane, with z at 0.
    const Corvath::Vector3 impulse{ValueOfOption(0), ValueOfOption(1), 0.0f};
    const Corvath::Vector3 centre = body->GetWorldCentre();
    const Corvath::Vector3& position = body->GetPosition();
    // The second argument is the mass centre relative to the body's position, not a world point: a
    // centre at (12, 5) and a position at (10, 5) give (2, 0).
    body->ApplyImpulse(impulse, {centre.x - position.x, centre.y - position.y, 0.0f});
}

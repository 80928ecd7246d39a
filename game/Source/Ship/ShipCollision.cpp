/*
 * Turns the contacts of the ship's body with tiles, ships and shots into damage or healing.
 * OnEvent picks the path by the type tag of the other body's object. Bumps against tiles and ships
 * become impulse over weight and wait in the pending collision damage until Update flushes it,
 * while a shot changes the shield at once through ChangeShield. The handlers change this ship
 * alone, not the thing it met.
 */
#include "Ship/Ship.h"

#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include "Physics/Body.h"

#include <cmath>

namespace
{
// Tiles hurt an overspeeding ship by this share of the bump.
constexpr float kOverspeedTileShare = 0.5f;

// Adds up the lengths of the pushes in the x-y plane, so opposite pushes do not cancel and z
// counts for nothing: (3, 4, 9) and (-3, -4, 0) give 5 + 5 = 10.
float ContactImpulse(const Corvath::CCollisionEvent& event)
{
    float impulse = 0.0f;
    for (uint32_t i = 0; i < event.GetContactCount(); ++i)
    {
        const Corvath::Vector3 push = event.GetContact(i).m_Impulse;
        impulse += std::sqrt(push.x * push.x + push.y * push.y);
    }
    return impulse;
}
} // namespace

void CShip::OnEvent(const Corvath::CCollisionEvent& event)
{
    if (event.m_Other == nullptr || event.m_Other->GetUserValue() == nullptr)
    {
        return;
    }
    // The cast checks nothing at run time, so a body's user value has to be an IMatterObject
    // pointer.
    auto* const other = static_cast<IMatterObject*>(event.m_Other->GetUserValue());
    const float weight = GetStats().m_Weight;
    // A weight of 0 gives 0, hence no bump damage, instead of a division by zero. At weight 10 an
    // impulse of 50 costs 5.
    const float w = weight != 0.0f ? 1.0f / weight : 0.0f;
    switch (other->GetTypeTag())
    {
    case kTagMapTile:
        OnTileCollision(ContactImpulse(event), w);
        break;
    case kTagShip:
        if (const auto* const ship = dynamic_cast<const CShip*>(other))
        {
            OnShipCollision(*ship, ContactImpulse(event), w);
        }
        break;
    case kTagProjectile:
        if (IRunningMission* const mission = GetRunningMission())
        {
            OnShotCollision(*other, mission->GetStepLength());
        }
        break;
    default:
        break;
    }
}

void CShip::OnTileCollision(const float impulse, const float w)
{
    if (!GetCollideDamage() || !(IsGravityHeld() || IsOverspeed()))
    {
        return;
    }
    IRunningMission* const mission = GetRunningMission();
    const float factor = mission != nullptr ? mission->GetCollisionDamageFactor() : 1.0f;
    const float share = IsOverspeed() ? kOverspeedTileShare : 0.0f;
    AddPendingCollisionDamage(w * impulse * factor * share);
}

void CShip::OnShipCollision(const CShip& other, const float impulse, const float w)
{
    if (!GetCollideDamage() || !other.GetCollideDamage())
    {
        return;
    }
    // Being held by gravity or overspeeding on either side makes the bump hurt whatever the
    // forces. Otherwise a mission lets it hurt only between hostile forces.
    const bool rammed = IsGravityHeld() || IsOverspeed() || other.IsGravityHeld() || other.IsOverspeed();
    IRunningMission* const mission = GetRunningMission();
    if (!rammed && mission != nullptr &&
        !mission->AreForcesHostile(GetForces() & GetOwnForces(), other.GetForces()))
    {
        return;
    }
    AddPendingCollisionDamage(w * impulse);
}

void CShip::OnShotCollision(const IGameObject& object, const float dt)
{
    const auto* const shot = dynamic_cast<const IShot*>(&object);
    if (shot == nullptr || (!IsActive() && GetAutoActivation()))
    {
        return;
    }
    // The sign flips here to that of ChangeShield: below 0 hurts, above 0 heals. Healing skips the
    // owner and hostility tests below.
    const float effect = -shot->GetDamageAgainst(*this, dt);
    const int32_t type = shot->GetWeaponType();
    if (effect < 0.0f)
    {
        if (shot->GetOwner() == this)
        {
            // An own explosion gets no grace, and own laser and shock shots are ignored at any
            // age. Another own shot passes at age 0.1 but goes on to the hostility test at 0.3.
            const bool young = type != kWeaponExplosion && shot->GetAge() < kOwnShotGrace;
            if (young || type == kWeaponLaser || type == kWeaponShock)
            {
                return;
            }
        }
        IRunningMission* const mission = GetRunningMission();
        if (mission != nullptr && !mission->AreForcesHostile(shot->GetForces(), GetForces() & GetOwnForces()))
        {
            return;
        }
    }
    // A ship already out of life takes no more effects, so a healing shot cannot revive it before
    // Update destroys it.
    if (effect != 0.0f && ShipLifeValue() > 0.0f)
    {
        ChangeShield(effect, object.GetPosition(), IsContinuousWeapon(type), true);
    }
}

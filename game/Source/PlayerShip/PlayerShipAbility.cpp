/*
 * Starts, continues and ends the ship's active ability, carries a dash along its line, and sorts
 * the ship's physics contacts. A start checks the battery, then readiness, and charges the cost
 * once the effect has been accepted. A dash spans many steps: the start stores its line and time,
 * the update steers along it, and the end brakes and gives back normal input and collision damage.
 * Tip sensor contacts leave a time stamp that a later teleport reads to learn whether its landing
 * point is blocked. Shot contacts pass through ownership, hostility and the shield ability before
 * they reach the ship's shield.
 */
#include "Component/ActiveArtifactComponent.h"
#include "GameObject/RunningMission.h"
#include "Item/Item.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"
#include "Projectile/Shot.h"

#include "Physics/Body.h"

#include <algorithm>
#include <cmath>

namespace
{
// Length in the flight plane; z is ignored.
float PlaneLength(const Corvath::Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A jump stops this much short of the aim.
constexpr float kTeleportShortening = 0.1f;
constexpr float kTeleportBurstSize = 2.0f;
// A dash's end takes this share of the velocity away.
constexpr float kDashBrake = 0.8f;
} // namespace

void CPlayerShip::PlayRefusedSound() const
{
    PlayShipSound(kSoundRefused);
}

// Dashes along the assisted aim with its length clamped between kShortestDash and kLongestDash.
// Without an aim the ship dashes the shortest length along its heading, because a zero vector has
// no direction to scale.
bool CPlayerShip::StartDash()
{
    SDashState& dash = m_Ability->GetDash();
    Corvath::Vector3 vector = m_Player != nullptr ? m_Player->GetAssistedAim() : Corvath::Vector3{};
    vector.z = 0.0f;
    const float length = PlaneLength(vector);
    if (length == 0.0f)
    {
        const float angle = GetOrientation();
        vector = {kShortestDash * std::cos(angle), kShortestDash * std::sin(angle), 0.0f};
    }
    else
    {
        const float wanted = std::clamp(length, kShortestDash, kLongestDash);
        vector = {vector.x * wanted / length, vector.y * wanted / length, 0.0f};
    }
    const Corvath::Vector3 position = GetBody()->GetPosition();
    dash.m_Start = position;
    dash.m_Target = {position.x + vector.x, position.y + vector.y, position.z};
    // The time allowed is that of flying the distance at top speed: 6 units at a top speed of 12
    // give 0.5 seconds. With no top speed it is 0, and the next UpdateDash ends the dash.
    dash.m_TimeLeft = m_TopSpeed > 0.0f ? PlaneLength(vector) / m_TopSpeed : 0.0f;
    m_Moved = true;
    // While this is off, SetMoveInput ignores the pilot and GetSteeringInput accepts input longer
    // than 1. UpdateDash depends on both to hold its course above the top speed.
    m_LimitInput = false;
    SetCollideDamage(false);
    const float fast = kDashSpeeds * m_TopSpeed;
    const float length2 = PlaneLength(vector);
    const Corvath::Vector3 velocity = GetBody()->GetVelocity();
    // The change that would bring the ship to dash speed, cut to at most one dash speed. A ship
    // flying the opposite way at dash speed would need twice that, so with a factor of 1 it is
    // only brought to rest here and UpdateDash's steering does the rest.
    Corvath::Vector3 change{vector.x / length2 * fast - velocity.x, vector.y / length2 * fast - velocity.y,
                            0.0f};
    const float changeLength = PlaneLength(change);
    if (changeLength > fast && changeLength > 0.0f)
    {
        change = {change.x * fast / changeLength, change.y * fast / changeLength, 0.0f};
    }
    const float mass = GetBody()->GetMass();
    // A body heavier than the weight in the stats gets a smaller push: weight 10 and mass 20 give
    // half of the change.
    const float factor = mass > 0.0f ? GetStats().m_Weight / mass : 1.0f;
    GetBody()->SetVelocity({velocity.x + change.x * factor, velocity.y + change.y * factor, velocity.z});
    dash.m_Active = true;
    PlayShipSound(kSoundDash);
    return true;
}

// Jumps along the assisted aim in the flight plane. An aim of length 5 moves the ship 4.9; one
// shorter than kTeleportShortening leaves it in place but still counts as a successful use.
bool CPlayerShip::Teleport(const double now)
{
    IRunningMission* const mission = GetRunningMission();
    const float step = mission != nullptr ? mission->GetStepLength() : 0.0f;
    // OnEvent renews the stamp while the tip sensor reports contacts, so a stamp no older than one
    // step means that the landing point is still blocked.
    if (now - m_TipBlockedAt <= step)
    {
        PlayRefusedSound();
        return false;
    }
    const Corvath::Vector3 aim = m_Player != nullptr ? m_Player->GetAssistedAim() : Corvath::Vector3{};
    const float length = PlaneLength(aim);
    const float jump = std::max(length - kTeleportShortening, 0.0f);
    const Corvath::Vector3 unit =
        length > 0.0f ? Corvath::Vector3{aim.x / length, aim.y / length, 0.0f} : Corvath::Vector3{};
    // Kept from before the move, so that the implosion marks the departure and the explosion the
    // arrival.
    const Corvath::Vector3 before = GetPosition();
    if (mission != nullptr)
    {
        mission->SpawnImplosion(kTeleportBurstSize, before);
    }
    Translate(unit.x * jump, unit.y * jump, 0.0f, false);
    if (mission != nullptr)
    {
        mission->SpawnExplosion(kTeleportBurstSize, GetPosition());
    }
    if (m_Player != nullptr)
    {
        // The old aim was relative to the place left behind. A short aim in the same direction
        // keeps the heading without pointing a full jump further on.
        const Corvath::Vector3 tenth{unit.x * 0.1f, unit.y * 0.1f, 0.0f};
        m_Player->SetAims(tenth, tenth);
    }
    return true;
}

// Runs the effect of the fitted ability. The result tells StartAbility whether to charge the start
// cost; m_Ability must not be null.
bool CPlayerShip::ActivateAbility(const double now)
{
    if (!m_Ability->IsReady(now))
    {
        return false;
    }
    m_Ability->SetLastUse(now);
    IRunningMission* const mission = GetRunningMission();
    switch (m_Ability->GetAbility().m_Ability)
    {
    case kAbilityDash:
        return StartDash();
    case kAbilityShield:
        // OnPlayerShotCollision reads this flag to weaken hostile shots until EndAbility clears
        // it.
        m_ShieldAbility = true;
        SetCollideDamage(false);
        PlayShipSound(kSoundShield);
        return true;
    case kAbilityErase:
        if (mission != nullptr)
        {
            const Corvath::Vector3 aim =
                m_Player != nullptr ? m_Player->GetAssistedAim() : Corvath::Vector3{};
            // The aim is relative to the ship, so the ship's position is added to get the point in
            // the world.
            mission->ExpireProjectilesNear({GetPosition().x + aim.x, GetPosition().y + aim.y, 0.0f});
        }
        return true;
    case kAbilityTeleport:
        return Teleport(now);
    case kAbilityRecharge:
        // AddShield cuts this to the room left: a ship at 80 of 100 gains 20.
        AddShield(50.0f, true);
        return true;
    case kAbilityEnergize:
        AddBattery(50.0f, true);
        return true;
    case kAbilityShrink:
        SetScale(0.5f);
        return true;
    case kAbilityRoll:
    case kAbilityPolarity:
    case kAbilityStrafe:
    case kAbilityLoop:
    case kAbilityFeedback:
    case kAbilityOverdrive:
        return true;
    default:
        return false;
    }
}

// Stamps the battery use first, so refused attempts count as well. The float parameter is not
// used.
bool CPlayerShip::StartAbility(const double now, const float)
{
    m_LastBatteryUse = now;
    if (m_Ability == nullptr)
    {
        return false;
    }
    const float cost = m_Ability->GetStartEnergy();
    // The charge must exceed the cost, not just match it: with a cost of 20, a battery at exactly
    // 20 is refused.
    if (GetBattery() <= cost)
    {
        PlayRefusedSound();
        return false;
    }
    if (!ActivateAbility(now))
    {
        return false;
    }
    // Charged after the activation, so an ability that is not ready or a blocked teleport costs no
    // battery.
    AddBattery(-cost, true);
    return true;
}

// Charges the cost of dt more seconds of use. A false result means that nothing was charged.
bool CPlayerShip::ContinueAbility(const double now, const float dt)
{
    m_LastBatteryUse = now;
    if (m_Ability == nullptr)
    {
        return false;
    }
    const float cost = m_Ability->GetContinueEnergy(dt);
    if (GetBattery() <= cost)
    {
        PlayRefusedSound();
        return false;
    }
    const int32_t ability = m_Ability->GetAbility().m_Ability;
    // The kinds are tested as one range of values, so a new kind can only be continued if its
    // value lies between these two.
    if (ability < kAbilityDash || ability > kAbilityOverdrive)
    {
        return false;
    }
    // Only a dash has a time of its own. UpdateDash counts it down and EndDash sets it to zero,
    // which stops the charging here.
    const bool going = ability != kAbilityDash || m_Ability->GetDash().m_TimeLeft > 0.0f;
    if (!going)
    {
        return false;
    }
    AddBattery(-cost, true);
    return true;
}

// Takes back what the shield ability set. A dash is left alone, since UpdateDash finishes it
// through EndDash.
void CPlayerShip::EndAbility(const double now)
{
    m_LastBatteryUse = now;
    if (m_Ability != nullptr && m_Ability->GetAbility().m_Ability == kAbilityShield)
    {
        m_ShieldAbility = false;
        SetCollideDamage(true);
    }
}

// Keeps a running dash on course and ends it on arrival or when its time is up. Step calls this
// before it reads the steering input, and only with an ability fitted.
void CPlayerShip::UpdateDash(const double, const float dt)
{
    if (m_Ability->GetAbility().m_Ability != kAbilityDash)
    {
        return;
    }
    SDashState& dash = m_Ability->GetDash();
    if (dash.m_TimeLeft > 0.0f)
    {
        if (const IRunningMission* const mission = GetRunningMission())
        {
            const Corvath::Vector3 rails = mission->GetCameraMovement();
            // The target moves with the camera while the start stays, so the line of the dash is
            // bent a little in each step.
            dash.m_Target = {dash.m_Target.x + rails.x, dash.m_Target.y + rails.y, dash.m_Target.z};
        }
        const Corvath::Vector3 position = GetBody()->GetPosition();
        const Corvath::Vector3 line{dash.m_Target.x - dash.m_Start.x, dash.m_Target.y - dash.m_Start.y, 0.0f};
        const float distance = PlaneLength(line);
        // The distance covered along the line, found by projection, so drifting sideways past the
        // target also ends the dash. With a line of (4, 0), a ship at (3, 1) from the start has
        // covered 3 and goes on. A line without length yields 1, which is more than 0 and ends the
        // dash.
        const float progress =
            distance > 0.0f
                ? ((position.x - dash.m_Start.x) * line.x + (position.y - dash.m_Start.y) * line.y) / distance
                : distance + 1.0f;
        if (progress <= distance)
        {
            const Corvath::Vector3 toTarget{dash.m_Target.x - position.x, dash.m_Target.y - position.y, 0.0f};
            const float length = PlaneLength(toTarget);
            // Input of length kDashSpeeds; GetSteeringInput turns a length above 1 into a higher
            // speed limit.
            m_MoveInput = length > 0.0f ? Corvath::Vector3{toTarget.x / length * kDashSpeeds,
                                                           toTarget.y / length * kDashSpeeds, 0.0f}
                                        : Corvath::Vector3{};
            dash.m_TimeLeft -= dt;
            return;
        }
        EndDash();
    }
    else if (dash.m_Active)
    {
        EndDash();
    }
}

void CPlayerShip::EndDash()
{
    m_LimitInput = true;
    SetCollideDamage(true);
    const Corvath::Vector3 velocity = GetBody()->GetVelocity();
    const float mass = GetBody()->GetMass();
    // With a mass equal to the weight the factor is 0.8 and a speed of 10 drops to 2. With twice
    // that mass it is 0.4 and leaves 6.
    const float factor = mass > 0.0f ? kDashBrake * GetStats().m_Weight / mass : kDashBrake;
    GetBody()->SetVelocity({velocity.x * (1.0f - factor), velocity.y * (1.0f - factor), velocity.z});
    if (m_Ability != nullptr)
    {
        m_Ability->GetDash().m_TimeLeft = 0.0f;
        m_Ability->GetDash().m_Active = false;
    }
}

// Sorts by the ship's own body first, then by the type of the other object. Shots and items are
// dealt with here and do not reach CShip::OnEvent.
void CPlayerShip::OnEvent(const Corvath::CCollisionEvent& event)
{
    if (event.m_Other == nullptr || event.m_Other->GetUserValue() == nullptr)
    {
        return;
    }
    // The cast is unchecked, so a body that can touch the ship must carry an IMatterObject or null
    // as its user value.
    auto* const other = static_cast<IMatterObject*>(event.m_Other->GetUserValue());
    const uint32_t tag = other->GetTypeTag();
    IRunningMission* const mission = GetRunningMission();
    if (event.m_Body == m_TipSensor.get())
    {
        if ((tag == kTagMapTile || tag == kTagShip) && mission != nullptr)
        {
            m_TipBlockedAt = mission->GetGameTime();
        }
        // The sensor lies away from the hull, so its contacts must not count as hits or pickups.
        return;
    }
    if (tag == kTagProjectile)
    {
        if (mission != nullptr)
        {
            OnPlayerShotCollision(*other, *mission);
        }
        return;
    }
    if (tag == kTagItem)
    {
        PickUp(*other, mission);
        return;
    }
    CShip::OnEvent(event);
    // A dash ability that is not ready again counts as recently used, so hitting a map tile ends
    // the dash.
    if (tag == kTagMapTile && m_Ability != nullptr && m_Ability->GetAbility().m_Ability == kAbilityDash &&
        mission != nullptr && !m_Ability->IsReady(mission->GetGameTime()))
    {
        EndDash();
    }
}

// Turns a shot's damage into a shield change. Negative damage gives a positive effect, which heals
// and skips the owner, hostility and shield tests.
void CPlayerShip::OnPlayerShotCollision(const IMatterObject& object, IRunningMission& mission)
{
    const auto* const shot = dynamic_cast<const IShot*>(&object);
    if (shot == nullptr)
    {
        return;
    }
    const float damage = shot->GetDamageAgainst(*this, mission.GetStepLength());
    float effect = -damage;
    if (effect < 0.0f)
    {
        // The ship's own shots never hurt it, and only hostile ones do; the shield bubble lets through
        // only what its strength does not hold.
        if (shot->GetOwner() == this ||
            !mission.AreForcesHostile(shot->GetForces(), GetForces() & GetOwnForces()))
        {
            return;
        }
        if (m_ShieldAbility)
        {
            const float strength = m_Ability != nullptr ? m_Ability->GetAbility().m_Strength : 1.0f;
            // With a strength of 0.75, a hit of 20 takes 5 from the shield. Without a fitted
            // ability the strength counts as 1 and nothing gets through.
            AddShield(-(1.0f - strength) * damage, true);
            return;
        }
        effect *= mission.GetProjectileDamageFactor();
    }
    // A ship without life left is neither hurt nor healed by shots.
    if (effect != 0.0f && ShipLifeValue() > 0.0f)
    {
        ChangeShield(effect, object.GetPosition(), IsContinuousWeapon(shot->GetWeaponType()), true);
    }
}

void CPlayerShip::PickUp(IMatterObject& object, IRunningMission* const mission)
{
    auto* const item = dynamic_cast<CItem*>(&object);
    // Further contacts with an item that is no longer alive must not apply it again.
    if (item == nullptr || !item->IsAlive())
    {
        return;
    }
    item->Apply(*this, true);
    // The item works without a mission; only its sounds need one.
    if (mission == nullptr)
    {
        return;
    }
    for (const uint32_t sound : item->GetPickupSounds())
    {
        mission->PlaySoundAt(sound, GetPosition());
    }
}

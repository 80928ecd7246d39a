/*
 * Passes a player ship's weapon input on to its turrets. The start and continue calls look up a
 * group's turret and give it to RunWeaponGroup, which weighs the battery against the cost of
 * firing and then triggers or dry-fires. FireWeaponGroups is the separate step that calls Fire on
 * each fitted turret, with the angle FiringAngle works out from the locked object and the rails
 * motion.
 */
#include "Component/TurretComponent.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"

#include "Physics/Body.h"

#include <algorithm>
#include <cmath>

float CPlayerShip::FiringAngle(const CTurretComponent& turret, const Corvath::Vector3& rails) const
{
    const float angle = GetOrientation();
    if (m_LockedObject == nullptr)
    {
        return angle;
    }
    float fastest = 0.0f;
    // The lead is computed for the turret's fastest cannon; slower cannons share the same angle.
    for (int32_t i = 0; i < turret.GetCannonCount(); ++i)
    {
        fastest = std::max(fastest, turret.GetCannonSpeed(i));
    }
    const Corvath::Vector3 from = GetBody()->GetPosition();
    const Corvath::Vector3 to = m_TipSensor->GetPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Both values are divisors below, so a turret without a moving shot, or a tip exactly on the
    // ship, falls back to the ship's own heading.
    if (fastest <= 0.0f || length == 0.0f)
    {
        return angle;
    }
    // The shot leads the rails motion so that its whole velocity points at the tip.
    const float x = (-dy / length * rails.x + dx / length * rails.y) / fastest;
    // Outside this range asin has no result: the rails carry the shot sideways faster than the
    // cannon can cancel. For a tip along +x, rails.y of 5 and a speed of 10, x is 0.5 and the
    // angle is 30 degrees below the axis, whose -5 cancels the 5.
    if (x < -1.0f || x > 1.0f)
    {
        return angle;
    }
    return std::atan2(dy, dx) - std::asin(x);
}

void CPlayerShip::FireWeaponGroups(const double now, const Corvath::Vector3& rails)
{
    const Corvath::Vector3 position = GetBody()->GetPosition();
    for (CTurretComponent* const turret : m_WeaponGroups)
    {
        if (turret != nullptr)
        {
            turret->Fire(now, *this, GetForces() & GetOwnForces(), position.x, position.y,
                         FiringAngle(*turret, rails), rails.x, rails.y, GetScale());
        }
    }
}

void CPlayerShip::RunWeaponGroup(const double now, const float dt, CTurretComponent& turret)
{
    const float rate = GetBonus(kBonusWeaponRate) + 1.0f;
    const float energy = turret.GetFireEnergy(now, dt, rate);
    const Corvath::Vector3 position = GetPosition();
    const float angle = GetOrientation();
    const bool enough = GetBattery() >= energy;
    // A turret not yet firing goes through Trigger, one already firing through PullTrigger. In
    // both cases the battery pays only when the call returns true.
    if (!turret.IsFiring())
    {
        if (!enough)
        {
            turret.DryFire(now, position.x, position.y);
        }
        else if (turret.GetWeaponType() == 0)
        {
            // Weapon type 0 sets the shield to 0 here instead of triggering, and no battery is
            // taken.
            SetShield(0.0f, true);
        }
        else if (turret.Trigger(now, *this, position.x, position.y, angle, rate))
        {
            AddBattery(-energy, true);
        }
        return;
    }
    if (!enough)
    {
        turret.DryFire(now, position.x, position.y);
        turret.CeaseFire();
    }
    else if (turret.PullTrigger(now, *this, position.x, position.y, angle, rate))
    {
        AddBattery(-energy, true);
    }
}

bool CPlayerShip::StartWeaponGroup(const double now, const float dt, const int32_t group)
{
    m_Fired = true;
    m_LastBatteryUse = now;
    // False is returned only for a number out of range; an empty group still returns true.
    if (group < 0 || group >= kWeaponGroupCount)
    {
        return false;
    }
    if (CTurretComponent* const turret = m_WeaponGroups[static_cast<size_t>(group)])
    {
        RunWeaponGroup(now, dt, *turret);
    }
    return true;
}

bool CPlayerShip::ContinueWeaponGroup(const double now, const float dt, const int32_t group)
{
    if (CTurretComponent* const turret = GetWeaponGroup(group))
    {
        RunWeaponGroup(now, dt, *turret);
    }
    return true;
}

void CPlayerShip::StopWeaponGroup(const double now, const int32_t group)
{
    m_LastBatteryUse = now;
    if (CTurretComponent* const turret = GetWeaponGroup(group))
    {
        turret->CeaseFire();
    }
}

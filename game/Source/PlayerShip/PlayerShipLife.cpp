/*
 * Takes a player ship out of play and makes it ready to fly again. Explode destroys the ship,
 * launches its blast, silences its weapons and removes it from the world, while PrepareForMission
 * clears what an earlier flight left in motion, input, counters, weapons, ability and status bars.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/TurretComponent.h"
#include "Core/Overlays/HealthBar.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "Projectile/Shot.h"

#include "Physics/Body.h"

#include <cmath>

namespace
{
// A player ship's blast is this big for a ship of scale 1.
constexpr float kBlastSize = 1.5f;
// Force 8, "Players".
constexpr uint32_t kPlayersForce = 0x80;
} // namespace

void CPlayerShip::Explode()
{
    Destroy();
    StopFlame();
    IRunningMission* const mission = GetRunningMission();
    if (mission != nullptr)
    {
        SShotSpec blast;
        blast.m_Forces = GetOwnForces();
        blast.m_WeaponType = kWeaponExplosion;
        blast.m_Position = GetBody()->GetPosition();
        // The blast grows with the square root of the scale: a ship of scale 4 gets 1.5 * 2 = 3.
        blast.m_Size1 = kBlastSize * std::sqrt(GetScale());
        blast.m_Scale = GetScale();
        mission->LaunchShot(blast);
    }
    PlayShipSound(kSoundDeath);
    for (CTurretComponent* const turret : m_WeaponGroups)
    {
        if (turret != nullptr)
        {
            turret->CeaseFire();
        }
    }
    // Must come before the ship leaves the world, as the leash constraint is tied to its body.
    EndGravity();
    if (mission != nullptr && mission->GetWorldSimulation() != nullptr)
    {
        RemoveFromWorld(*mission->GetWorldSimulation());
    }
}

void CPlayerShip::PrepareForMission()
{
    SetVisible(true);
    Corvath::CBody& body = *GetBody();
    if (!body.IsInSimulation())
    {
        body.SetDynamic(true);
    }
    SetDynamic(true);
    m_LimitInput = true;
    m_MoveInput = m_OwnVelocity = {};
    m_TargetSpin = 0.0f;
    SetForces(kPlayersForce);
    SetOwnForces(kPlayersForce);
    // DrawShip places a remote player's ship by these two, so they start from the ship's own place
    // and angle rather than from old values.
    m_RemotePosition = body.GetPosition();
    m_SmoothedAngle = GetOrientation();
    m_Moved = m_Fired = m_UsedBattery = m_ShieldAbility = false;
    m_DamageNumber.reset();
    m_HealNumber.reset();
    m_PlayerDamageTotal = m_PlayerHealTotal = 0.0f;
    for (CTurretComponent* const turret : m_WeaponGroups)
    {
        if (turret != nullptr)
        {
            turret->ResetCannons();
        }
    }
    if (m_Ability != nullptr)
    {
        m_Ability->Prepare();
    }
    StartFlame();
    if (body.IsDynamic())
    {
        body.SetVelocity({});
        body.SetAngularVelocity({});
    }
    EndGravity();
    m_LastBatteryUse = -1000.0;
    for (CHealthBar* const bar : {GetShieldBar(), GetBatteryBar()})
    {
        const bool shield = bar == GetShieldBar();
        bar->SetMaximum(shield ? GetStats().m_Shield : GetStats().m_Battery);
        bar->SetValue(shield ? GetShield() : GetBattery());
        // DrawHealthBar shows a bar only while its visible time is above zero, so both start
        // hidden.
        bar->SetVisibleTime(0.0f);
    }
}

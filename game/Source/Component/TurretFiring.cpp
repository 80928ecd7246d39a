/*
 * Turns a held trigger into shots in two steps that share each cannon's state. Trigger marks
 * cannons ready and stamps their last fire time, then Fire launches the ready ones once their
 * delay has passed and clears the mark. Continuous weapons keep their launched beam in the cannon,
 * so later triggers feed that beam until CeaseFire ends it. GetFireEnergy reads the same times and
 * flags, so the cost of a trigger has to be asked for before the trigger is pulled.
 */
#include "Component/TurretComponent.h"

#include "GameObject/MatterObject.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include <cmath>

namespace
{
// Counts every shot of the run; the network layer tells shots apart by it.
uint32_t g_ShotNumber = 0;

// Far enough back that a reset cannon is due at once: with a rate of 2 and a factor of 1 it is due
// at any time after -999998.
constexpr float kLongAgo = -1000000.0f;

// Only an exact zero is replaced, because IsDue divides by the result.
float EffectiveRateFactor(const float rateFactor)
{
    return rateFactor == 0.0f ? CTurretComponent::kLeastRateFactor : rateFactor;
}

bool IsDue(const SCannonDesc& cannon, const double now, const float rateFactor)
{
    // A higher factor shortens the wait: last fired at 10 with rate 0.5 and factor 2, the cannon
    // is due after 10.25, but not at 10.25 itself.
    return now > static_cast<double>(cannon.m_LastFireTime) + cannon.m_Rate / EffectiveRateFactor(rateFactor);
}

uint32_t FightingForces(const IMatterObject& ship)
{
    // Keeps only the force bits set in both masks, so 0110 and 0011 give 0010.
    return ship.GetForces() & ship.GetOwnForces();
}
} // namespace

// Scales the cannon's offset, turns it by the mount angle and shifts it by the mount position,
// then turns the sum by the ship's angle and adds the ship's position. The mount position itself
// is not scaled here. Offset (1, 0) at scale 2 on an unturned mount at (3, 0) gives (5, 0); a ship
// at (10, 10) turned by 90 degrees puts the cannon at (10, 15).
CTurretComponent::SCannonPlace CTurretComponent::PlaceCannon(const SCannonDesc& cannon, const float x,
                                                             const float y, const float angle,
                                                             const float scale) const
{
    const float mount = GetMountAngle();
    const float ox = cannon.m_OffsetX * scale;
    const float oy = cannon.m_OffsetY * scale;
    const float mx = ox * std::cos(mount) - oy * std::sin(mount) + GetMountX();
    const float my = ox * std::sin(mount) + oy * std::cos(mount) + GetMountY();
    return {mx * std::cos(angle) - my * std::sin(angle) + x, mx * std::sin(angle) + my * std::cos(angle) + y,
            cannon.m_Orientation + mount + angle};
}

bool CTurretComponent::PullTrigger(const double now, IMatterObject& ship, const float x, const float y,
                                   const float angle, const float rateFactor)
{
    if (m_WeaponType == kWeaponExplosion)
    {
        // An explosion weapon launches nothing from here: it takes the ship's shield to zero,
        // leaves the cannons untouched and reports false.
        ship.SetShield(0.0f, true);
        return false;
    }
    return Trigger(now, ship, x, y, angle, rateFactor);
}

void CTurretComponent::FeedBeam(SCannonDesc& cannon, IMatterObject& ship, const SCannonPlace& place,
                                const double now) const
{
    IShot& beam = *cannon.m_ActiveBeam;
    if (m_WeaponType != kWeaponLaser && beam.GetAge() > beam.GetLife() * 0.5f)
    {
        // Feeding holds a shock or nano beam at half its life at most, so at least half remains
        // when feeding stops. With a life of 2, an age of 1.3 goes back to 1.
        beam.SetAge(beam.GetLife() * 0.5f);
    }
    beam.SetHeld(ship.IsGravityHeld());
    beam.SetForces(FightingForces(ship));
    beam.MoveTo({place.x, place.y, 0.0f});
    if (m_WeaponType == kWeaponLaser)
    {
        beam.TurnTo(place.angle);
    }
    // Stamped on each feed, so a laser's wait for its next beam counts from when the last one was
    // fed, not from when it began.
    cannon.m_LastFireTime = static_cast<float>(now);
}

bool CTurretComponent::Trigger(const double now, IMatterObject& ship, const float x, const float y,
                               const float angle, const float rateFactor)
{
    // While this is set, GetFireEnergy leaves out the start energy of shock and nano weapons;
    // CeaseFire clears it.
    m_Firing = true;
    bool result = false;
    IRunningMission* const mission = GetRunningMission();
    for (const auto& cannon : m_Cannons)
    {
        if (!IsContinuous())
        {
            if (IsDue(*cannon, now, rateFactor))
            {
                cannon->m_Ready = true;
                // The stamp serves twice: IsDue measures the next wait from it, and Fire adds the
                // cannon's delay to it.
                cannon->m_LastFireTime = static_cast<float>(now);
                result = true;
            }
            continue;
        }
        const SCannonPlace place = PlaceCannon(*cannon, x, y, angle, ship.GetScale());
        if (cannon->m_ActiveBeam != nullptr)
        {
            FeedBeam(*cannon, ship, place, now);
        }
        else if (m_WeaponType != kWeaponLaser || IsDue(*cannon, now, rateFactor))
        {
            // Without a live beam, only a laser has to wait out its rate; other continuous weapons
            // are ready on each trigger.
            cannon->m_Ready = true;
        }
        if (m_WeaponType == kWeaponShock && mission != nullptr)
        {
            mission->PlaySoundAt(kSoundShock, {place.x, place.y, 0.0f});
        }
        // A continuous weapon reports true for any cannon it has, even a laser that is still
        // waiting.
        result = true;
    }
    return result;
}

bool CTurretComponent::ShootCannon(SCannonDesc& cannon, IMatterObject& ship, const uint32_t forces,
                                   const SCannonPlace& place, const float vx, const float vy,
                                   const float scale) const
{
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr || !mission->IsAuthority())
    {
        // Only the authority launches shots. Fire still clears the ready mark after this, so
        // elsewhere the shot is simply dropped.
        return false;
    }
    const bool held = ship.IsGravityHeld();
    SShotSpec spec;
    // Raised before use, so the first shot is number 1, and a number is spent even when the launch
    // fails.
    spec.m_Number = ++g_ShotNumber;
    spec.m_Owner = &ship;
    spec.m_Forces = forces;
    spec.m_WeaponType = m_WeaponType;
    spec.m_Position = {place.x, place.y, 0.0f};
    spec.m_Angle = place.angle;
    spec.m_Life = cannon.m_Life;
    // Strength and sizes grow with the scale, while life and velocities do not: at scale 2 a
    // strength of 5 becomes 10.
    spec.m_Strength = cannon.m_Strength * scale;
    spec.m_Size1 = cannon.m_Size1 * scale;
    spec.m_Size2 = cannon.m_Size2 * scale;
    spec.m_MaxVelocity = cannon.m_MaxVelocity;
    spec.m_MinVelocity = cannon.m_MinVelocity;
    // A pulse shot takes its control colours at launch. A beam keeps its normal ones, since
    // FeedBeam can still change its held state while it lives.
    const bool pulseHeld = held && !IsContinuous();
    spec.m_Colour1 = pulseHeld ? cannon.m_ControlColor1 : cannon.m_Color1;
    spec.m_Colour2 = pulseHeld ? cannon.m_ControlColor2 : cannon.m_Color2;
    spec.m_ControlColour1 = cannon.m_ControlColor1;
    spec.m_ControlColour2 = cannon.m_ControlColor2;
    spec.m_ExplosionSize = cannon.m_ExpSize * scale;
    spec.m_ExplosionLife = cannon.m_ExpLife;
    spec.m_Scale = scale;
    spec.m_Weight = cannon.m_Weight;
    spec.m_Gravity = cannon.m_Gravity && (m_WeaponType == kWeaponMissile || m_WeaponType == kWeaponFireball);
    spec.m_ExplodeAllies = cannon.m_ExpAlly;
    spec.m_AdjustSize = cannon.m_AdjustSize;
    spec.m_Held = held;
    const float cx = std::cos(place.angle);
    const float cy = std::sin(place.angle);
    if (IsContinuous())
    {
        spec.m_Velocity = {cx, cy, 0.0f};
        // The beam is given the address of the cannon's own pointer, so the cannon must stay where
        // it is until the slot is cleared.
        spec.m_BeamSlot = &cannon.m_ActiveBeam;
        cannon.m_ActiveBeam = mission->LaunchShot(spec);
        return cannon.m_ActiveBeam != nullptr;
    }
    // A bullet starts with only the ship's velocity, and its speed becomes the time factor of its
    // path instead. Other pulse shots add theirs: a ship at (3, 0) firing at speed 10 along angle
    // 0 gives (13, 0).
    const float speed = m_WeaponType == kWeaponBullet ? 0.0f : cannon.m_Speed;
    spec.m_Velocity = {vx + cx * speed, vy + cy * speed, 0.0f};
    if (m_WeaponType == kWeaponBullet)
    {
        spec.m_HasPath = true;
        spec.m_PathTimeFactor = cannon.m_Speed;
        spec.m_PathOrigin = spec.m_Position;
        spec.m_PathAngle = place.angle;
        spec.m_EquationX = cannon.m_EquationX;
        spec.m_EquationY = cannon.m_EquationY;
    }
    return mission->LaunchShot(spec) != nullptr;
}

int32_t CTurretComponent::Fire(const double now, IMatterObject& ship, const uint32_t forces, const float x,
                               const float y, const float angle, const float vx, const float vy,
                               const float scale)
{
    int32_t shots = 0;
    for (const auto& cannon : m_Cannons)
    {
        // A pulse cannon triggered at 5 with a delay of 0.3 launches from 5.3 on; continuous
        // weapons skip the delay.
        const double due = cannon->m_LastFireTime + (IsContinuous() ? 0.0f : cannon->m_Delay);
        if (!cannon->m_Ready || now < due)
        {
            continue;
        }
        if (ShootCannon(*cannon, ship, forces, PlaceCannon(*cannon, x, y, angle, scale), vx, vy, scale))
        {
            ++shots;
        }
        // Cleared even when the launch failed, so a cannon needs a new trigger rather than trying
        // again on the next call.
        cannon->m_Ready = false;
    }
    return shots;
}

// Ends live beams only. The ready marks stay, so a pulse shot still in its delay can leave after
// the trigger is released.
void CTurretComponent::CeaseFire()
{
    IRunningMission* const mission = GetRunningMission();
    for (const auto& cannon : m_Cannons)
    {
        IShot* const beam = cannon->m_ActiveBeam;
        if (!IsContinuous() || beam == nullptr)
        {
            continue;
        }
        if (mission != nullptr && mission->IsHosting())
        {
            mission->SendKillObject(beam->GetNetworkId(), false);
        }
        // The beam lets go of the cannon's pointer before its age is set to its full life, and the
        // cannon then forgets the beam, so neither refers to the other.
        beam->ClearBeamSlot();
        beam->SetAge(beam->GetLife());
        cannon->m_ActiveBeam = nullptr;
    }
    m_Firing = false;
}

void CTurretComponent::DryFire(const double now, const float x, const float y)
{
    bool couldFire = false;
    for (const auto& cannon : m_Cannons)
    {
        // One waiting time that has run out is enough, and the rate factor plays no part. All
        // cannons are then stamped, so with rates 1 and 3 the sound can repeat after 1.
        couldFire = couldFire || now > static_cast<double>(cannon->m_LastFireTime) + cannon->m_Rate;
    }
    if (!couldFire)
    {
        return;
    }
    for (const auto& cannon : m_Cannons)
    {
        cannon->m_LastFireTime = static_cast<float>(now);
    }
    if (IRunningMission* const mission = GetRunningMission())
    {
        mission->PlaySoundAt(kSoundDryFire, {x, y, 0.0f});
    }
}

// Makes the cannons due again but leaves any live beam and the firing flag as they are.
void CTurretComponent::ResetCannons()
{
    for (const auto& cannon : m_Cannons)
    {
        cannon->m_Ready = false;
        cannon->m_LastFireTime = kLongAgo;
        cannon->m_SecondTime = kLongAgo;
    }
}

float CTurretComponent::GetFireEnergy(const double now, const float dt, const float rateFactor) const
{
    float energy = 0.0f;
    for (const auto& cannon : m_Cannons)
    {
        if (m_WeaponType == kWeaponLaser && cannon->m_ActiveBeam != nullptr)
        {
            energy += cannon->m_ContEnergy * dt;
        }
        else if (m_WeaponType == kWeaponShock || m_WeaponType == kWeaponNano)
        {
            // With start energy 5, continuous energy 10 and dt 0.1, the first call costs 6 and
            // calls while firing cost 1.
            energy += (m_Firing ? 0.0f : cannon->m_StartEnergy) + cannon->m_ContEnergy * dt;
        }
        else if (IsDue(*cannon, now, rateFactor))
        {
            // Also reached by a laser without a beam; a cannon that is not yet due adds nothing.
            energy += cannon->m_StartEnergy;
        }
    }
    return energy;
}

/*
 * Turns one step's steering command into the body's velocity and spin, turret fire and firing
 * animations. Steer is the entry: it checks the body once for the methods below it, then sets the
 * velocity, the turn and, near the play plane, the turrets, which finish by choosing the
 * animation. Two things last between steps: m_TurretStates, 1 for a held trigger and 0 for a
 * released one, and the count of steps spent above top speed.
 */
#include "Ship/Ship.h"

#include "Component/TurretComponent.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include "Graphics/Animation.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"

#include <cmath>
#include <numbers>

namespace
{
// Margin for speeds and velocity differences: anything up to this counts as zero, which also keeps
// the divisions by gap away from tiny values.
constexpr float kTiny = 1e-6f;
// A turn slower than this many steps of the remaining angle is taken at once.
constexpr float kTurnCatchUp = 30.0f;
// Bodies this close to the play plane may fire.
constexpr float kPlaneTolerance = 1e-4f;

float PlaneLength(const Corvath::Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The result lies in the play plane: z is dropped, not scaled.
Corvath::Vector3 Scaled(const Corvath::Vector3& v, const float factor)
{
    return {v.x * factor, v.y * factor, 0.0f};
}

// The step shortened to the given length when it is longer.
Corvath::Vector3 Limited(const Corvath::Vector3& step, const float length)
{
    const float current = PlaneLength(step);
    return current > length && current > 0.0f ? Scaled(step, length / current) : step;
}

// Brings an angle into (-pi, pi], so a turn takes the shorter way: 340 degrees becomes -20. fmod
// keeps the sign of its input, hence a correction on both sides.
float WrapAngle(float angle)
{
    constexpr float pi = std::numbers::pi_v<float>;
    angle = std::fmod(angle, 2.0f * pi);
    if (angle > pi)
    {
        angle -= 2.0f * pi;
    }
    else if (angle <= -pi)
    {
        angle += 2.0f * pi;
    }
    return angle;
}

// A finished track can still be in the list, so being listed is not enough to count as running.
bool IsTrackRunning(Corvath::CModel& model, const char* const name)
{
    for (int32_t i = 0; i < model.GetAnimationTrackCount(); ++i)
    {
        const Corvath::SAnimationTrack* const track = model.GetAnimationTrack(i);
        if (track != nullptr && !track->m_Finished && track->m_Animation != nullptr &&
            track->m_Animation->GetName() == name)
        {
            return true;
        }
    }
    return false;
}
} // namespace

Corvath::Vector3 CShip::SteerVelocity(Corvath::Vector3 v, const bool move, const float dt)
{
    const SObjectStats& stats = GetStats();
    const float top = stats.m_Weight != 0.0f ? stats.m_Engine / stats.m_Weight : 0.0f;
    v.z = 0.0f;
    // Only longer inputs are cut to length 1; a shorter one stays and asks for part of the top
    // speed, 0.5 for half of it.
    if (PlaneLength(v) > 1.0f)
    {
        v = Scaled(v, 1.0f / PlaneLength(v));
    }
    const Corvath::Vector3 u = GetBody()->GetVelocity();
    const float speed = PlaneLength(u);
    const Corvath::Vector3 d = speed > 0.0f ? Scaled(u, 1.0f / speed) : Corvath::Vector3{};
    const bool still = v.x == 0.0f && v.y == 0.0f;
    // Zero control leaves the velocity as it is: without move, or when gravity holds the ship and
    // no direction is given, it drifts on.
    float along = move && !(IsGravityHeld() && still) ? stats.m_ControlSpeed : 0.0f;
    float across = along;
    m_Overspeed = false;
    if (speed > top + kTiny)
    {
        // Control is halved only after kOverspeedSteps steps above top speed without a break; one
        // step at or below it starts the count again.
        if (++m_OverspeedCount >= kOverspeedSteps)
        {
            along *= 0.5f;
            across *= 0.5f;
            m_Overspeed = true;
        }
    }
    else
    {
        m_OverspeedCount = 0;
    }
    const Corvath::Vector3 target = Scaled(v, top);
    const Corvath::Vector3 dv{target.x - u.x, target.y - u.y, 0.0f};
    const float facing = v.x * d.x + v.y * d.y;
    // Pushing against the motion doubles the control along it, so braking is quicker than speeding
    // up. Pushing onward above top speed halves it, on top of the halving for lasting overspeed:
    // along then has a quarter of the control speed, across a half.
    along *= facing > 0.0f && speed > top + kTiny ? 0.5f : (facing < 0.0f ? 2.0f : 1.0f);
    const float gap = PlaneLength(dv);
    if (gap <= kTiny)
    {
        return target;
    }
    const Corvath::Vector3 e = Scaled(dv, 1.0f / gap);
    if (speed <= kTiny)
    {
        // Nearly at rest there is no heading to split the change by, so the step goes straight
        // toward the target and stops there. With top 10, control 2 and dt 0.05 it is 1 long.
        const Corvath::Vector3 step = Scaled(e, top * along * dt);
        return PlaneLength(step) > gap ? target : Corvath::Vector3{u.x + step.x, u.y + step.y, 0.0f};
    }
    // Splits the unit direction of the change into p along the current motion and q across it,
    // since the two have different control.
    const Corvath::Vector3 p = Scaled(d, e.x * d.x + e.y * d.y);
    const Corvath::Vector3 q{e.x - p.x, e.y - p.y, 0.0f};
    // The limit is the length of p itself, so the factor top * along * dt counts for at most 1:
    // top 10, along 2 and dt 0.1 give 2, and the step is still just p.
    const Corvath::Vector3 stepAlong = Limited(Scaled(p, top * along * dt), PlaneLength(p));
    const Corvath::Vector3 stepAcross = Limited(Scaled(q, top * across * dt), PlaneLength(q));
    return {u.x + stepAlong.x + stepAcross.x, u.y + stepAlong.y + stepAcross.y, 0.0f};
}

void CShip::SteerTurn(const float faceAngle, const float turningSpeed)
{
    const SObjectStats& stats = GetStats();
    const float top = stats.m_Weight != 0.0f ? stats.m_Engine / stats.m_Weight : 0.0f;
    const float delta = WrapAngle(faceAngle - GetBody()->GetAngle());
    float spin = delta > 0.0f ? top * turningSpeed : (delta < 0.0f ? -top * turningSpeed : 0.0f);
    // Close to the wanted angle the spin shrinks with what remains, so the ship settles instead of
    // swinging past. With top 10 and turning speed 0.6 the spin is 6; 6 / 30 is 0.2, so with 0.1
    // radians left it becomes 3.
    if (std::fabs(spin / kTurnCatchUp) > std::fabs(delta))
    {
        spin = kTurnCatchUp * delta;
    }
    SetAngularVelocity(spin);
}

void CShip::Steer(const bool move, const Corvath::Vector3 v, const bool turn, const float faceAngle,
                  const uint32_t fireGroups, const float turningSpeed, const double now, const float dt)
{
    if (GetBody() == nullptr)
    {
        return;
    }
    const Corvath::Vector3 velocity = SteerVelocity(v, move, dt);
    SetVelocity(velocity.x, velocity.y, 0.0f);
    if (turn)
    {
        SteerTurn(faceAngle, turningSpeed);
    }
    // Away from the plane the whole turret step is skipped, so held triggers keep their state
    // until the ship is back.
    if (std::fabs(GetBody()->GetPosition().z) <= kPlaneTolerance)
    {
        SteerTurrets(fireGroups, now, dt);
    }
}

void CShip::SteerTurrets(const uint32_t fireGroups, const double now, const float dt)
{
    // Read before the loop below overwrites the states; the start and end animations depend on the
    // difference.
    bool wasFiring = false;
    for (const uint32_t state : m_TurretStates)
    {
        wasFiring = wasFiring || state == 1;
    }
    const Corvath::Vector3 position = GetBody()->GetPosition();
    const float angle = GetBody()->GetAngle();
    bool pulseTurretFired = false;
    for (size_t i = 0; i < m_Turrets.size(); ++i)
    {
        CTurretComponent& turret = *m_Turrets[i];
        // Fire groups are bits, so one command can hold several groups. A turret outside them is
        // told to cease once, on the step its state falls from 1 to 0.
        if ((static_cast<uint32_t>(turret.GetFireGroup()) & fireGroups) == 0)
        {
            if (m_TurretStates[i] == 1)
            {
                turret.CeaseFire();
                m_TurretStates[i] = 0;
            }
            continue;
        }
        // For an explosion weapon the press empties the ship's own shield instead of triggering
        // the turret.
        if (m_TurretStates[i] == 0 && turret.GetWeaponType() == kWeaponExplosion)
        {
            SetShield(0.0f, true);
        }
        else if (m_TurretStates[i] == 0)
        {
            turret.Trigger(now, *this, position.x, position.y, angle, 1.0f);
        }
        else
        {
            // Trigger belongs to the step of the press, PullTrigger to each later step while it is
            // held.
            turret.PullTrigger(now, *this, position.x, position.y, angle, 1.0f);
        }
        m_TurretStates[i] = 1;
        const int32_t type = turret.GetWeaponType();
        // The range test relies on the order of the weapon constants from kWeaponBullet to
        // kWeaponLaser.
        pulseTurretFired =
            pulseTurretFired || (type >= kWeaponBullet && type <= kWeaponLaser) || type == kWeaponNano;
    }
    Corvath::Vector3 carrier;
    IRunningMission* const mission = GetRunningMission();
    if (IsGravityHeld() && mission != nullptr && dt > 0.0f)
    {
        // Camera movement is a distance per step; dividing by dt makes it a velocity, 0.5 in 0.05
        // giving 10. Hence the test for a dt above 0.
        carrier = Scaled(mission->GetCameraMovement(), 1.0f / dt);
    }
    int32_t shots = 0;
    for (const auto& turret : m_Turrets)
    {
        // Every turret is asked, held or not, after all triggers are up to date; the sum tells
        // whether anything left a barrel in this step.
        shots += turret->Fire(now, *this, GetForces() & GetOwnForces(), position.x, position.y, angle,
                              carrier.x, carrier.y, GetScale());
    }
    PlayFiringAnimations(wasFiring, pulseTurretFired, shots > 0);
}

void CShip::PlayFiringAnimations(const bool wasFiring, const bool pulseTurretFired, const bool shotThisStep)
{
    if (!m_Model)
    {
        return;
    }
    bool firing = false;
    for (const uint32_t state : m_TurretStates)
    {
        firing = firing || state == 1;
    }
    const auto play = [this](const char* const name)
    { m_Model->PlayAnimation(name, 0.0f, 1.0f, 1.0f, false); };
    if (firing && !wasFiring)
    {
        play("Firestart");
    }
    else if (!firing && wasFiring)
    {
        play("Fireend");
    }
    if (pulseTurretFired)
    {
        // Pulse weapons play Fire per shot, but a shot that comes while Fire still runs does not
        // restart it.
        if (shotThisStep && !IsTrackRunning(*m_Model, "Fire"))
        {
            // Other weapons loop Fire by starting it again whenever no track is left, so a running
            // Firestart ends first.
            play("Fire");
        }
    }
    else if (firing && m_Model->GetAnimationTrackCount() == 0)
    {
        play("Fire");
    }
}

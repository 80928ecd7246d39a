/*
 * Turns the pilot's input and aim into the ship's velocity and spin, and runs the ship's work for
 * each step. The ship's own velocity is kept apart from the rails and turn velocities: their last
 * values are taken off before steering, and the new ones are added afterwards. Those two and the
 * wanted spin are used up by a step and have to be set again for the next one. The step updates
 * the dash before steering and places sensors and flame after it.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/TurretComponent.h"
#include "Core/GameMath.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Physics/Body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kTiny = 1e-6f;
// A heading difference larger than this is not a real aim.
constexpr float kLargestAim = 1e6f;
// The spin gain is this many top speeds per radian of the heading difference.
constexpr float kSpinGain = 4.0f;

float PlaneLength(const Corvath::Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Corvath::Vector3 Scaled(const Corvath::Vector3& v, const float factor)
{
    return {v.x * factor, v.y * factor, 0.0f};
}

// Shortens a vector to the given length; a shorter one is returned as it is.
Corvath::Vector3 Limited(const Corvath::Vector3& step, const float length)
{
    const float current = PlaneLength(step);
    return current > length && current > 0.0f ? Scaled(step, length / current) : step;
}

float PlaneDot(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return a.x * b.x + a.y * b.y;
}

// Into (-pi, pi].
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
} // namespace

// Input is dropped while a dash is running, since the dash writes m_MoveInput itself.
void CPlayerShip::SetMoveInput(const Corvath::Vector3& input)
{
    if (m_LimitInput)
    {
        m_MoveInput = input;
    }
}

// Sets the spin that turns the ship towards the aim. Wrapping picks the short way round: from 10
// degrees to 350 it turns by -20, not 340.
void CPlayerShip::SetAim(const Corvath::Vector3& aim, const float dt)
{
    constexpr float pi = std::numbers::pi_v<float>;
    float heading = std::atan2(aim.y, aim.x);
    if (heading < 0.0f)
    {
        heading += 2.0f * pi;
    }
    float delta = heading - GetOrientation();
    if (std::fabs(delta) > kLargestAim || !std::isfinite(delta))
    {
        delta = 0.0f;
    }
    delta = WrapAngle(delta);
    const float e = (GetBonus(kBonusSpeed) + 1.0f) * m_TopSpeed * kSpinGain;
    if (delta > 0.0f)
    {
        // Close to the aim, the spin is chosen to arrive within this step. With e at 8 and dt at
        // 0.05 the border is 0.4 radians: 0.2 gives a spin of 4, while 1 gives the full 8.
        m_TargetSpin = delta < e * dt ? delta / dt : e;
    }
    else if (delta < 0.0f)
    {
        m_TargetSpin = delta > -e * dt ? delta / dt : -e;
    }
}

// Returns the input and the speed limit that goes with it. Normally the input is cut to length 1;
// in a dash it stays whole and raises the limit, so a length of 3 at a top speed of 10 allows 30.
std::pair<Corvath::Vector3, float> CPlayerShip::GetSteeringInput() const
{
    Corvath::Vector3 v{m_MoveInput.x, m_MoveInput.y, 0.0f};
    const float length = PlaneLength(v);
    if (m_LimitInput)
    {
        return {length > 1.0f ? Scaled(v, 1.0f / length) : v, m_TopSpeed};
    }
    return {v, length > 1.0f ? m_TopSpeed * length : m_TopSpeed};
}

// Returns the ship's next own velocity, without rails and turn, and leaves the body unchanged.
Corvath::Vector3 CPlayerShip::SteerVelocity(const Corvath::Vector3& v, const float limit,
                                            const float dt) const
{
    const Corvath::Vector3 velocity = GetBody()->GetVelocity();
    const Corvath::Vector3 u{velocity.x - m_PreviousRailsVelocity.x - m_PreviousTurnVelocity.x,
                             velocity.y - m_PreviousRailsVelocity.y - m_PreviousTurnVelocity.y, 0.0f};
    const float s = m_TopSpeed;
    const float speed = PlaneLength(u);
    float along = m_Control;
    float across = m_Control;
    // Held by gravity and without input, the ship does not brake against the pull.
    if (IsGravityHeld() && PlaneLength(v) == 0.0f)
    {
        along = across = 0.0f;
    }
    const bool over = speed > s + kTiny;
    if (over)
    {
        along *= 0.5f;
        across *= 0.5f;
    }
    const Corvath::Vector3 d = speed > 0.0f ? Scaled(u, 1.0f / speed) : u;
    // Above top speed, pushing on is weak and braking strong. With m_Control at 4, the control
    // along the flight is 1 when pushing on and 4 when braking, and 2 across it.
    if (PlaneDot(v, d) > 0.0f && over)
    {
        along *= 0.5f;
    }
    else if (PlaneDot(v, d) < 0.0f)
    {
        along *= 2.0f;
    }
    const Corvath::Vector3 target = Scaled(v, s);
    const Corvath::Vector3 dv{target.x - u.x, target.y - u.y, 0.0f};
    // The target is as good as reached, and the division below needs a length.
    if (PlaneLength(dv) <= kTiny)
    {
        return target;
    }
    const Corvath::Vector3 e = Scaled(dv, 1.0f / PlaneLength(dv));
    // Within the limit the ship takes one step straight to the target and stops there rather than
    // overshooting.
    if (speed <= limit + kTiny)
    {
        const Corvath::Vector3 step = Scaled(e, limit * along * dt);
        return PlaneLength(step) > PlaneLength(dv) ? target
                                                   : Corvath::Vector3{u.x + step.x, u.y + step.y, 0.0f};
    }
    // Above the limit the direction is split into parts along and across the flight, each with its
    // own control. Neither step may exceed its part of the unit direction, so the speed changes by
    // at most 1 in a step.
    const Corvath::Vector3 p = Scaled(d, PlaneDot(e, d));
    const Corvath::Vector3 q{e.x - p.x, e.y - p.y, 0.0f};
    const Corvath::Vector3 stepAlong = Limited(Scaled(p, limit * along * dt), PlaneLength(p));
    const Corvath::Vector3 stepAcross = Limited(Scaled(q, limit * across * dt), PlaneLength(q));
    return {u.x + stepAlong.x + stepAcross.x, u.y + stepAlong.y + stepAcross.y, 0.0f};
}

void CPlayerShip::ApplySteering(const Corvath::Vector3& u, const Corvath::Vector3& n)
{
    Corvath::CBody& body = *GetBody();
    // Rails and turn count only by their difference from the last step: a steady rails velocity of
    // 5 adds nothing, and its end takes the 5 away again.
    const Corvath::Vector3 change{n.x - u.x + m_RailsVelocity.x - m_PreviousRailsVelocity.x +
                                      m_TurnVelocity.x - m_PreviousTurnVelocity.x,
                                  n.y - u.y + m_RailsVelocity.y - m_PreviousRailsVelocity.y +
                                      m_TurnVelocity.y - m_PreviousTurnVelocity.y,
                                  0.0f};
    // Multiplying by the mass makes the impulse give exactly this change of velocity.
    body.ApplyImpulse(Scaled(change, body.GetMass()), {});
    m_OwnVelocity = n;
    m_PreviousRailsVelocity = m_RailsVelocity;
    m_PreviousTurnVelocity = m_TurnVelocity;
    m_RailsVelocity = {};
    m_TurnVelocity = {};
}

void CPlayerShip::SteerSpin(const float limit)
{
    Corvath::CBody& body = *GetBody();
    const float w = body.GetAngularVelocity().z;
    if (limit > w)
    {
        body.SetAngularVelocity({0.0f, 0.0f, m_TargetSpin});
    }
    else
    {
        const float grow = std::min(limit, m_TargetSpin - w);
        body.SetAngularVelocity({0.0f, 0.0f, w + grow});
    }
    // A step without a new aim then asks for no spin.
    m_TargetSpin = 0.0f;
}

void CPlayerShip::FollowRemoteBody(const float dt)
{
    m_RemotePosition = GetBody()->GetPosition();
    SpringStep1(m_SmoothedAngleRate, GetOrientation(), m_SmoothedAngle, dt);
}

void CPlayerShip::PlaceSensors()
{
    const Corvath::Vector3 position = GetBody()->GetPosition();
    const Corvath::Vector3 aim = m_Player != nullptr ? m_Player->GetAim() : Corvath::Vector3{};
    const Corvath::Vector3 assisted = m_Player != nullptr ? m_Player->GetAssistedAim() : Corvath::Vector3{};
    // The range sensor follows the raw aim and the tip sensor the assisted one, which Teleport
    // also uses; that is why tip contacts can block a jump.
    m_RangeSensor->SetPosition({position.x + aim.x, position.y + aim.y, position.z}, false);
    m_TipSensor->SetPosition({position.x + assisted.x, position.y + assisted.y, position.z}, false);
    // The sensors are placed anew in each step and must not drift in between.
    m_RangeSensor->SetVelocity({});
    m_TipSensor->SetVelocity({});
}

void CPlayerShip::Step(const double now, const float dt)
{
    if (m_Player != nullptr && !m_Player->IsLocal())
    {
        FollowRemoteBody(dt);
    }
    RemoveExpiredPowerEffects(now);
    if (m_Ability != nullptr)
    {
        // Has to come before GetSteeringInput, because a running dash replaces the move input.
        UpdateDash(now, dt);
    }
    if (PlaneLength(m_MoveInput) > 0.0f)
    {
        m_Moved = true;
    }
    const auto [v, limit] = GetSteeringInput();
    const Corvath::Vector3 velocity = GetBody()->GetVelocity();
    // Taken before ApplySteering, which overwrites the previous rails and turn velocities.
    const Corvath::Vector3 u{velocity.x - m_PreviousRailsVelocity.x - m_PreviousTurnVelocity.x,
                             velocity.y - m_PreviousRailsVelocity.y - m_PreviousTurnVelocity.y, 0.0f};
    const Corvath::Vector3 n = SteerVelocity(v, limit, dt);
    // ApplySteering clears m_RailsVelocity, so the weapons get this copy.
    const Corvath::Vector3 rails = m_RailsVelocity;
    ApplySteering(u, n);
    SteerSpin(limit);
    PlaceSensors();
    FollowFlame();
    FireWeaponGroups(now, rails);
    FlushCollisionDamage(now);
    UpdatePlayerNumbers(now);
}

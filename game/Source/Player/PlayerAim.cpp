/*
 * Moves a player's aim, a vector from the ship, and keeps it on the screen. MoveAim takes in the
 * movement of ship and camera, applies the controller through TurnAndStretch or ScreenAxesInput,
 * carries the change over to the assisted aim and then clamps. While a weapon or ability has a
 * locked object, input moves m_LockOffset and a local player's aim is derived from it, so the aim
 * follows the object.
 */
#include "Core/GameMath.h"
#include "Player/Player.h"
#include "Player/PlayerAimMath.h"

#include "Physics/Body.h"

#include <cmath>

namespace
{
// Radians and lengths per second at sensitivity 1.
constexpr float kRelativeTurnRate = 2.0f;
constexpr float kRelativeStretchRate = 6.0f;
constexpr float kScreenAimRate = 7.5f;
constexpr float kShortestAim = 1.0e-6f;
constexpr float kDefaultSensitivity = 2.5f;

float LengthOf(const Corvath::Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// Left and right turn the aim, up and down change its length. For an aim pointing behind the
// ship's heading the stretch is reversed, so up still moves the point forwards: sensitivity 2.5, a
// step of 0.02 s and an up value of 1 give 0.3, which makes length 4 into 4.3 ahead or 3.7 behind.
void CPlayer::TurnAndStretch(Corvath::Vector3& aim, const SPlayerStep& step) const
{
    const float s = m_Profile != nullptr ? m_Profile->m_AimSensitivity : kDefaultSensitivity;
    const float heading = GetShip()->GetOrientation();
    const float ahead = aim.x * std::cos(heading) + aim.y * std::sin(heading);
    aim = TurnedBy(aim, (Value(kAimLeft) - Value(kAimRight)) * s * step.m_Dt * kRelativeTurnRate);
    const float stretch = (Value(kAimUp) - Value(kAimDown)) * s * step.m_Dt * kRelativeStretchRate;
    const float length = LengthOf(aim);
    const float stretched = length + (ahead >= 0.0f ? stretch : -stretch);
    // An aim this short has no usable length to divide by, and a negative one would flip it, so it
    // restarts as a tiny vector along x.
    if (stretched < kShortestAim || length < kShortestAim)
    {
        aim = {kShortestAim, 0.0f, 0.0f};
        return;
    }
    aim = Times(aim, stretched / length);
}

Corvath::Vector3 CPlayer::ScreenAxesInput(const SPlayerStep& step) const
{
    const float s = m_Profile != nullptr ? m_Profile->m_AimSensitivity : kDefaultSensitivity;
    const Corvath::Vector3 up = TurnedBy({0.0f, 1.0f, 0.0f}, step.m_CameraAngle);
    // This is up turned a quarter clockwise: (0, 1) gives (1, 0).
    const Corvath::Vector3 right{up.y, -up.x, 0.0f};
    const float rate = s * step.m_Dt * kScreenAimRate;
    return Plus(Times(up, (Value(kAimUp) - Value(kAimDown)) * rate),
                Times(right, (Value(kAimRight) - Value(kAimLeft)) * rate));
}

void CPlayer::MoveAim(const SPlayerStep& step)
{
    const CPlayerShip& ship = *GetShip();
    const bool local = IsLocal();
    const bool relative = m_Profile != nullptr && m_Profile->m_RelativeAim;
    if (!local)
    {
        // A remote aim resumes from the value this method left at its last step.
        m_Aim = m_PreviousAim;
    }
    const Corvath::Vector3 start = m_Aim;
    if (m_Profile != nullptr && m_Profile->m_FreeCursor && ship.GetBody() != nullptr)
    {
        const Corvath::CBody& body = *ship.GetBody();
        // Taking the ship's own movement out of the aim leaves the aimed point moving with the
        // rail only: ship from 10 to 13, rail 1 and aim 5 give aim 3, so the point goes from 15 to
        // 16.
        const Corvath::Vector3 moved =
            Minus(Minus(body.GetPosition(), body.GetPreviousPosition()), step.m_RailDelta);
        m_Aim = Minus(m_Aim, {moved.x, moved.y, 0.0f});
    }
    if (step.m_AngleDelta != 0.0f && local)
    {
        m_Aim = TurnedBy(m_Aim, step.m_AngleDelta);
        m_Aim.z = 0.0f;
    }
    IMatterObject* const locked = m_Locked.Get();
    if (locked == nullptr || m_ActionState == kStateGravity)
    {
        if (local)
        {
            relative ? TurnAndStretch(m_Aim, step) : (void)(m_Aim = Plus(m_Aim, ScreenAxesInput(step)));
        }
    }
    else if (m_ActionState == kStateWeapon || m_ActionState == kStateAbility)
    {
        if (relative)
        {
            // Turning and stretching work around the ship, so the offset becomes an aim from the
            // ship and is converted back afterwards.
            Corvath::Vector3 aim = Minus(Plus(locked->GetPosition(), m_LockOffset), ship.GetPosition());
            TurnAndStretch(aim, step);
            m_LockOffset = Minus(Plus(ship.GetPosition(), aim), locked->GetPosition());
        }
        else
        {
            m_LockOffset = Plus(m_LockOffset, ScreenAxesInput(step));
        }
        if (local)
        {
            m_Aim = Minus(Plus(locked->GetPosition(), m_LockOffset), ship.GetPosition());
        }
    }
    // Adding the same change keeps the gap that assistance put between the two aims.
    m_AssistedAim = Plus(m_AssistedAim, Minus(m_Aim, start));
    ClampAimToScreen(step);
    if (m_ActionState == kStateGravity && locked != nullptr)
    {
        // The beam's length caps the aim: length 8 with a limit of 6 is scaled by 0.75. A remote
        // player's plain aim is left alone.
        const float most = ship.GetStats().m_GravityLength;
        for (Corvath::Vector3* const aim : {&m_Aim, &m_AssistedAim})
        {
            const float length = LengthOf(*aim);
            if (length > most && length > 0.0f && (local || aim == &m_AssistedAim))
            {
                *aim = Times(*aim, most / length);
            }
        }
    }
    m_PreviousAim = m_Aim;
}

void CPlayer::ClampAimToScreen(const SPlayerStep& step)
{
    const Corvath::Vector3 shipAt = GetShip()->GetPosition();
    const bool locked = m_Locked.Get() != nullptr;
    // With a lock the assisted aim is what must stay on screen, otherwise the plain one; the other
    // aim is shifted by the same correction.
    Corvath::Vector3 point = Plus(shipAt, locked ? m_AssistedAim : m_Aim);
    if (!ClampToScreen(point, step.m_CameraEye, step.m_CameraAngle))
    {
        return;
    }
    Corvath::Vector3 kept = Minus(point, shipAt);
    kept.z = 0.0f;
    const bool local = IsLocal();
    if (locked)
    {
        const Corvath::Vector3 change = Minus(kept, m_AssistedAim);
        m_AssistedAim = kept;
        if (local)
        {
            m_Aim = Plus(m_Aim, change);
        }
        if (m_ActionState != kStateGravity)
        {
            // The next step derives the aim from this offset, so without the correction it would
            // go back past the edge. The gravity beam does not steer by the offset.
            m_LockOffset = Plus(m_LockOffset, change);
        }
        return;
    }
    if (local)
    {
        const Corvath::Vector3 change = Minus(kept, m_Aim);
        m_Aim = kept;
        m_AssistedAim = Plus(m_AssistedAim, change);
    }
}

void CPlayer::FollowDisplayedAim(const SPlayerStep& step)
{
    // The velocity is kept between steps, so the displayed aim trails the assisted one smoothly.
    SpringStep3(m_DisplayedAimVelocity, m_AssistedAim, m_DisplayedAim, step.m_Dt);
}

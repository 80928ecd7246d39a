/*
 * Works off the gap between an object's local state and the host's. SetTarget stores the gap in
 * position and angle, then each Step returns one frame's move and subtracts it from the gap. The
 * spring velocities outlive SetTarget, so a new target does not restart the motion.
 */
#include "Network/NetCorrection.h"

#include "Core/GameMath.h"

#include <cmath>
#include <numbers>

namespace
{

// The shorter way round, in (-pi, pi].
float AngleBetween(const float from, const float to)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // fmod keeps the sign and leaves less than one turn, so adding or subtracting a single turn is
    // enough: from 3.0 to -3.0 gives -6.0, then about 0.28.
    float difference = std::fmod(to - from, kTurn);
    if (difference > std::numbers::pi_v<float>)
    {
        difference -= kTurn;
    }
    else if (difference <= -std::numbers::pi_v<float>)
    {
        difference += kTurn;
    }
    return difference;
}

float Length(const Corvath::Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

void CNetCorrection::SetTarget(const Corvath::Vector3& host, const Corvath::Vector3& here,
                               const float hostAngle, const float angleHere)
{
    m_Offset = {host.x - here.x, host.y - here.y, host.z - here.z};
    m_AngleOffset =
        std::isfinite(hostAngle) && std::isfinite(angleHere) ? AngleBetween(angleHere, hostAngle) : 0.0f;
}

CNetCorrection::SMove CNetCorrection::Step(const float dt)
{
    SMove move;
    // The negated tests also catch NaN, so a NaN offset or dt gives no move.
    if (!(Length(m_Offset) >= kLeastOffset) || !(dt > 0.0f))
    {
        return move;
    }
    if (dt > kLongFrame)
    {
        move = {m_Offset, m_AngleOffset, true};
        m_Velocity = {};
        m_AngleVelocity = 0.0f;
    }
    else
    {
        // The spring starts from here each frame and runs towards the offset left.
        SpringStep3(m_Velocity, m_Offset, move.m_Position, dt);
        SpringStep1(m_AngleVelocity, m_AngleOffset, move.m_Angle, dt);
    }
    m_Offset = {m_Offset.x - move.m_Position.x, m_Offset.y - move.m_Position.y,
                m_Offset.z - move.m_Position.z};
    m_AngleOffset -= move.m_Angle;
    return move;
}

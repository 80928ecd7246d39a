/*
 * Brings a pilot to its starting state and points it at a script. Construction puts the path ends
 * and targets at the object's place, while a later script start moves the path ends, halts both
 * patterns and resets the script's progress but leaves the tuning values alone.
 */
#include "Enemy/Enemy.h"

#include "GameObject/MatterObject.h"

#include "platform/kernel/Time.h"

#include <utility>

namespace
{
// Setters that never took effect count as last set this long before game time 0.
constexpr float kNeverSet = -2.0f;
} // namespace

CEnemy::CEnemy(IMatterObject& object)
    : m_Object(object), m_Name("Enemy 0"), m_OriginLocation(object.GetPosition()),
      m_TargetLocation(m_OriginLocation), m_MovementOrigin(m_OriginLocation),
      m_MovementTarget(m_OriginLocation), m_PointTarget(m_OriginLocation),
      m_HomeAngle(object.GetOrientation())
{
    m_Generator.SetSeed(static_cast<uint32_t>(platform::CycleCounter() >> 32));
    // With an interval of 2 s this lets a first call through even at game time 0, since 0 - (-2) =
    // 2 is not below 2.
    m_LastSetTimes.fill(kNeverSet);
}

void CEnemy::SetScript(std::string functionName, const Corvath::Vector3& target)
{
    m_FunctionName = std::move(functionName);
    m_OriginLocation = m_Object.GetPosition();
    m_MovementOrigin = m_OriginLocation;
    m_OriginDirection = m_Object.GetOrientation();
    m_TargetLocation = target;
    m_MovementTarget = target;
    m_MovementPattern = EMovementPattern::Halt;
    m_AttackPattern = EAttackPattern::Halt;
    m_FirstCall = true;
    m_ScriptTime = 0.0f;
    m_WavePhase = 0.0f;
    m_SpreadCountdown = kSpreadSteps;
}

/*
 * Takes the settings and commands that scripts give a pilot and stores them for the attack and
 * movement patterns to read. Most setters pass through Accept first, which silently drops a call
 * that comes less than 2 s of game time after that setter's last accepted one. The movement target
 * and speed apply at once and only stamp their clocks, while the pattern commands touch no clock
 * at all. Several values are clamped or converted to radians on the way in.
 */
#include "Enemy/Enemy.h"

#include "GameObject/RunningMission.h"

#include <algorithm>
#include <cmath>

namespace
{
// Without a mission the time stands still at 0, so a limited setter accepted then (0 - (-2) = 2)
// refuses further calls until a mission's time reaches 2.
double GameTime()
{
    const IRunningMission* const mission = GetRunningMission();
    return mission != nullptr ? mission->GetGameTime() : 0.0;
}

float NotNegative(const float value)
{
    return std::max(value, 0.0f);
}
} // namespace

float CEnemy::GetLastSetTime(const ELimitedSetter setter) const
{
    return m_LastSetTimes[static_cast<size_t>(setter)];
}

void CEnemy::Stamp(const ELimitedSetter setter)
{
    m_LastSetTimes[static_cast<size_t>(setter)] = static_cast<float>(GameTime());
}

bool CEnemy::Accept(const ELimitedSetter setter)
{
    // A setter stamped at 10 refuses at 11.9 and accepts at 12. A refused call leaves the stamp
    // alone, so a script that calls on every step still gets through about every 2 s instead of
    // pushing its own wait ahead.
    if (GameTime() - static_cast<double>(GetLastSetTime(setter)) < kSetterInterval)
    {
        return false;
    }
    Stamp(setter);
    return true;
}

bool CEnemy::IsTargeting(const IMissionPlayer& player) const
{
    const ICharacter* const target = GetCharacterTarget();
    // The cast reaches the player's ICharacter side so that the two pointers can be compared. A
    // player without one gives null, which cannot match because the target was just found not to
    // be null.
    return target != nullptr && dynamic_cast<const ICharacter*>(&player) == target;
}

void CEnemy::SetMovementOrigin(const Corvath::Vector3& point)
{
    if (Accept(ELimitedSetter::MovementOrigin))
    {
        m_MovementOrigin = point;
    }
}

void CEnemy::SetMovementTarget(const Corvath::Vector3& point)
{
    m_MovementTarget = point;
    // The stamp is only a record here: it refuses nothing and lets GetLastSetTime report the
    // latest call.
    Stamp(ELimitedSetter::MovementTarget);
}

void CEnemy::SetCharacterTarget(ICharacter* const target)
{
    if (Accept(ELimitedSetter::CharacterTarget))
    {
        m_CharacterTarget = CCharacterRef(target);
    }
}

void CEnemy::SetPointTarget(const Corvath::Vector3& point)
{
    if (Accept(ELimitedSetter::PointTarget))
    {
        m_PointTarget = point;
    }
}

void CEnemy::SetMovementDirection(const bool reverse)
{
    if (Accept(ELimitedSetter::MovementDirection))
    {
        m_MovementDirection = reverse;
    }
}

void CEnemy::SetAttackDirection(const bool reverse)
{
    if (Accept(ELimitedSetter::AttackDirection))
    {
        m_AttackDirection = reverse;
    }
}

void CEnemy::SetSpreadAttack(const bool spread)
{
    if (Accept(ELimitedSetter::SpreadAttack))
    {
        m_SpreadAttack = spread;
    }
}

void CEnemy::SetAxialUpdate(const bool axial)
{
    if (Accept(ELimitedSetter::AxialUpdate))
    {
        m_AxialUpdate = axial;
    }
}

void CEnemy::SetFireGroup(const double groups)
{
    if (Accept(ELimitedSetter::FireGroup))
    {
        // A count past 32 bits holds every group; one that is not a number holds none.
        const double whole = std::trunc(groups);
        // Testing for not above 0 catches NaN along with 0 and negative counts, and the upper
        // bound is needed because converting a double beyond the range of uint32_t is undefined.
        // The result serves as a bit mask: 5.7 becomes 5, which sets bits 0 and 2.
        m_FireGroup =
            !(whole > 0.0) ? 0u : (whole < 4294967296.0 ? static_cast<uint32_t>(whole) : 0xFFFFFFFFu);
    }
}

void CEnemy::SetViewableDistance(const float distance)
{
    if (Accept(ELimitedSetter::ViewableDistance))
    {
        m_ViewableDistance = NotNegative(distance);
    }
}

void CEnemy::SetChaseProximity(const float distance)
{
    if (Accept(ELimitedSetter::ChaseProximity))
    {
        m_ChaseProximity = NotNegative(distance);
    }
}

void CEnemy::SetWaveAmplitude(const float amplitude)
{
    if (Accept(ELimitedSetter::WaveAmplitude))
    {
        m_WaveAmplitude = NotNegative(amplitude);
    }
}

void CEnemy::SetWaveFrequency(const float frequency)
{
    if (Accept(ELimitedSetter::WaveFrequency))
    {
        m_WaveFrequency = NotNegative(frequency);
    }
}

void CEnemy::SetMovementSpeed(const float speed)
{
    // The patterns multiply directions by this, so 2.5 is stored as 1 and a negative speed stops
    // the motion instead of reversing it.
    m_MovementSpeed = std::clamp(speed, 0.0f, 1.0f);
    Stamp(ELimitedSetter::MovementSpeed);
}

void CEnemy::SetTurningSpeed(const float speed)
{
    m_TurningSpeed = std::clamp(speed, 0.0f, 1.0f);
}

void CEnemy::SetTurningArc(const float degrees)
{
    if (Accept(ELimitedSetter::TurningArc))
    {
        // The sign is kept, because AttackSpin picks its sweep by it; 90 degrees is stored as
        // about 1.571.
        m_TurningArc = static_cast<float>(degrees * kRadiansPerDegree);
    }
}

void CEnemy::SetDirectionOffset(const float degrees)
{
    if (Accept(ELimitedSetter::DirectionOffset))
    {
        m_DirectionOffset = static_cast<float>(degrees * kRadiansPerDegree);
    }
}

void CEnemy::SetAttackSpeed(const float seconds)
{
    if (Accept(ELimitedSetter::AttackSpeed))
    {
        m_AttackSpeed = seconds;
    }
}

Corvath::Vector3 CEnemy::DrawOffset(const float size)
{
    // A draw lies in [0, 1), so size 10 with a draw of 0.75 gives 2.5. Size 0 removes the offset.
    const float x = m_Generator.NextFloat() * size - size * 0.5f;
    const float y = m_Generator.NextFloat() * size - size * 0.5f;
    return {x, y, 0.0f};
}

void CEnemy::SetAttackOffset(const float size)
{
    if (Accept(ELimitedSetter::AttackOffset))
    {
        m_AttackOffset = size;
        m_AttackOffsetVector = DrawOffset(size);
    }
}

void CEnemy::SetMovementOffset(const float size)
{
    if (Accept(ELimitedSetter::MovementOffset))
    {
        m_MovementOffset = size;
        m_MovementOffsetVector = DrawOffset(size);
    }
}

void CEnemy::ChaseMovement(ICharacter* const target)
{
    // Written past the character target's clock, so pattern and target change together even within
    // 2 s of an accepted SetCharacterTarget.
    m_MovementPattern = EMovementPattern::Chase;
    m_CharacterTarget = CCharacterRef(target);
}

void CEnemy::BlockMovement(ICharacter* const target)
{
    m_MovementPattern = EMovementPattern::Block;
    m_CharacterTarget = CCharacterRef(target);
}

void CEnemy::LatchMovement(ICharacter* const target)
{
    m_MovementPattern = EMovementPattern::Latch;
    m_CharacterTarget = CCharacterRef(target);
}

void CEnemy::AttackCharacter(ICharacter* const target)
{
    // Attack and movement share the one character target, so this also redirects a running chase,
    // block or latch, and those commands redirect the attack in turn.
    m_AttackPattern = EAttackPattern::AttackCharacter;
    m_CharacterTarget = CCharacterRef(target);
}

void CEnemy::AttackPoint(const float x, const float y)
{
    // Shares its point with SetPointTarget but leaves that setter's clock alone.
    m_PointTarget.x = x;
    m_PointTarget.y = y;
    m_AttackPattern = EAttackPattern::AttackPoint;
}

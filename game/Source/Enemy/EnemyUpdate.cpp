/*
 * Runs a pilot's step from script to ship. Update clears the request, lets the script function add
 * to it and change the settings, then runs the attack and movement patterns on those settings and
 * steers the ship by the result. Moves and fire masks accumulate over the step, while a heading
 * replaces the one before it, so an attack pattern's heading overrides the script's. The
 * synchronised draws are numbered by a counter of their own, apart from the private generator
 * behind the spread's random value.
 */
#include "Enemy/Enemy.h"

#include "GameObject/MatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Ship/Ship.h"
#include "Trigger/SyncedDraws.h"

#include <cmath>

namespace
{
// Half-width of the square SetRandomMovementTarget places the target in.
constexpr float kRandomTargetSpread = 100.0f;
// The spread attack's jitter as written: aim + 0.2 x the random value - 1 radians, a bias of about -0.9.
constexpr float kSpreadScale = 0.2f;
constexpr float kSpreadShift = 1.0f;
// The spin attack's turn per step at full movement speed, radians.
constexpr float kSpinStep = 0.01f;

float Length(const float x, const float y, const float z)
{
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

void CEnemy::Update(const double now, const float dt)
{
    m_RandomTimer -= dt;
    if (m_RandomTimer <= 0.0)
    {
        // Adding the interval instead of restarting it keeps the remainder. With steps of 0.02 s
        // the timer runs -0.02, 0.03, 0.01, -0.01 and draws again. A step longer than the interval
        // still draws once and leaves the rest to the following steps.
        m_RandomTimer += kRandomInterval;
        m_RandomValue = m_Generator.NextFloat();
    }
    if (!m_Started)
    {
        m_Started = true;
        m_StartTime = now;
    }
    // Has to come before the script call, or the script's own requests would be wiped.
    m_Request = SSteerRequest{};
    m_Request.m_FaceAngle = m_Object.GetOrientation();
    if (!m_FunctionName.empty())
    {
        // Counted before the call, so the script's first call sees one step's length and not 0.
        m_ScriptTime += dt;
        if (IEnemyScriptHost* const host = GetEnemyScriptHost())
        {
            host->CallEnemyFunction(m_FunctionName, *this);
        }
        // Cleared only after the call, so that the script can still see it; a step without a host
        // clears it too.
        m_FirstCall = false;
    }
    RunAttack(now);
    RunMovement();
    // Other objects get a request as well, but nothing here steers them by it; it stays readable
    // through GetRequest.
    if (m_Object.GetTypeTag() == kTagShip)
    {
        if (auto* const ship = dynamic_cast<CShip*>(&m_Object))
        {
            ship->Steer(m_Request.m_Move, m_Request.m_MoveVector, m_Request.m_Face, m_Request.m_FaceAngle,
                        m_Request.m_FireMask, m_TurningSpeed, now, dt);
        }
    }
}

void CEnemy::RequestMove(const float dx, const float dy)
{
    m_Request.m_Move = true;
    m_Request.m_MoveVector.x += dx;
    m_Request.m_MoveVector.y += dy;
}

void CEnemy::RequestFace(const float angle)
{
    m_Request.m_Face = true;
    m_Request.m_FaceAngle = angle;
}

float CEnemy::DrawSynced()
{
    // The object's ID and the counter alone pick the number. Computers therefore agree only while
    // each makes the same draws for this object in the same order; an extra draw on one of them
    // shifts all its later ones.
    const float value =
        StreamDraw(static_cast<int32_t>(m_Object.GetID()), static_cast<uint32_t>(m_DrawCounter));
    ++m_DrawCounter;
    return value;
}

void CEnemy::SetRandomMovementTarget(const Corvath::Vector3& point)
{
    // Drawn in separate statements so that the first draw goes to x on every computer. A draw of
    // 0.75 moves the target by 100 * 0.25 = 25.
    const float r1 = DrawSynced();
    const float r2 = DrawSynced();
    SetMovementTarget(
        {point.x + kRandomTargetSpread * (r1 - 0.5f), point.y + kRandomTargetSpread * (r2 - 0.5f), point.z});
}

bool CEnemy::GetScriptState(const int64_t index) const
{
    return index >= 0 && index < kScriptStates && m_ScriptStates[static_cast<size_t>(index)];
}

void CEnemy::SetScriptState(const int64_t index, const bool value)
{
    if (index >= 0 && index < kScriptStates)
    {
        m_ScriptStates[static_cast<size_t>(index)] = value;
    }
}

void CEnemy::DropLostTarget()
{
    const ICharacter* const target = GetCharacterTarget();
    const IMatterObject* const object = target != nullptr ? target->GetControlledObject() : nullptr;
    if (object == nullptr || object->GetLifeState() != ELifeState::Alive)
    {
        // Forgotten for good and without regard to the setter's clock: a character that controls a
        // living object again has to be set as the target anew.
        m_CharacterTarget.Reset();
    }
}

void CEnemy::RunAttack(const double now)
{
    // The character attack below relies on this, as it uses the target's controlled object without
    // a null check.
    DropLostTarget();
    const Corvath::Vector3 own = m_Object.GetPosition();
    switch (m_AttackPattern)
    {
    case EAttackPattern::Spin:
        AttackSpin();
        FireCheck(now);
        break;
    case EAttackPattern::AttackCharacter:
        if (const ICharacter* const target = GetCharacterTarget())
        {
            const Corvath::Vector3 at = target->GetControlledObject()->GetPosition();
            const float dx = at.x - own.x;
            const float dy = at.y - own.y;
            AttackAt(dx, dy, Length(dx, dy, at.z - own.z), now);
        }
        break;
    case EAttackPattern::AttackPoint:
    {
        const float dx = m_PointTarget.x - own.x;
        const float dy = m_PointTarget.y - own.y;
        AttackAt(dx, dy, Length(dx, dy, own.z), now);
        break;
    }
    case EAttackPattern::Halt:
        break;
    }
}

// Sweeps the heading to and fro about the home angle within the turning arc, as the pilots always did.
void CEnemy::AttackSpin()
{
    const float a = m_Object.GetOrientation();
    const float h = m_HomeAngle;
    const float s = kSpinStep * m_MovementSpeed;
    const bool forward = m_TurningArc >= 0.0f;
    if (m_AttackDirection)
    {
        if (forward ? a >= h : h >= a)
        {
            RequestFace(forward ? h + a - s : h + a + s);
        }
        else
        {
            // The step that meets the limit only flips the direction and requests no heading; the
            // sweep back starts with the next step.
            m_AttackDirection = false;
        }
    }
    else if (forward ? m_TurningArc >= h + a : h + a >= m_TurningArc)
    {
        RequestFace(forward ? h + a + s : h + a - s);
    }
    else
    {
        m_AttackDirection = true;
    }
}

void CEnemy::AttackAt(const float dx, const float dy, const float distance, const double now)
{
    // The offset bends the aim only; the range test below uses the distance the caller measured. A
    // target at (10, 0) with offset (0, 2) is aimed at with about 0.197 radians.
    const float aim = std::atan2(dy + m_AttackOffsetVector.y, dx + m_AttackOffsetVector.x);
    float face = aim;
    if (m_SpreadAttack)
    {
        // Gives 120 steps of plain aim and then a single jittered one, a cycle of 121. Steps
        // without a spread attack leave the countdown where it is.
        if (m_SpreadCountdown > 0)
        {
            --m_SpreadCountdown;
        }
        else
        {
            m_SpreadCountdown = kSpreadSteps;
            face = aim + kSpreadScale * static_cast<float>(m_RandomValue) - kSpreadShift;
        }
    }
    // Requested at any distance, so the pilot keeps turning toward a target too far away to fire
    // at.
    RequestFace(face);
    if (m_ViewableDistance > distance)
    {
        FireCheck(now);
    }
}

void CEnemy::FireCheck(const double now)
{
    // The wait must be exceeded, not just met: with an attack speed of 2 and the last fire at 10,
    // a step at 12 stays silent. While attacks are disabled the time is not renewed, so enabling
    // them after a long pause can fire at once.
    if (m_AttackEnabled && now - static_cast<double>(m_LastAttackTime) > static_cast<double>(m_AttackSpeed))
    {
        m_Request.m_FireMask |= m_FireGroup;
        m_LastAttackTime = static_cast<float>(now);
    }
}

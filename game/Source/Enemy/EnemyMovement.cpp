/*
 * Turns the standing movement pattern into motion added to this step's request. RunMovement first
 * clears a lost target and then runs one pattern, which works out a direction from the object's
 * present place and mostly hands it to AddMove for scaling by the movement speed. Oval, sine and
 * patrol run between the two path ends and flip the shared movement direction on arrival; chase,
 * block and latch depend on the character target and the two range limits. The additions sum with
 * whatever the script has already requested in the same step.
 */
#include "Enemy/Enemy.h"

#include "GameObject/MatterObject.h"

#include <cmath>

namespace
{
// The oval's step along its path per unit of phase: 1/pi in single precision, as the paths were tuned.
constexpr float kOvalPhaseScale = 0.3183099627f;
// How far past its length the oval's phase runs before the path turns back.
constexpr float kOvalTurn = 3.14159f;
// Divided by the path's length before it is added to the phase, so the lead shrinks on longer
// paths: about 0.031 at length 10.
constexpr double kOvalPhaseLead = 0.3141590046813339;
// A patrol's goal counts as reached this close.
constexpr float kPatrolReach = 0.05f;
// Chase fires at targets up to this much beyond the chase proximity.
constexpr float kChaseFireMargin = 3.0f;

using Corvath::Vector3;

Vector3 Minus(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The path's point at the phase, swung sideways by the offset.
Vector3 PathPoint(const Vector3& start, const Vector3& along, const Vector3& side, const float phase,
                  const float offset)
{
    return {start.x + phase * along.x + offset * side.x, start.y + phase * along.y + offset * side.y,
            start.z + phase * along.z + offset * side.z};
}

// The path's sideways direction in the play plane.
Vector3 Side(const Vector3& d)
{
    // The path turned a quarter clockwise with its height dropped: a path along (1, 0) swings
    // toward (0, -1) for a positive offset.
    Vector3 side{d.y, -d.x, 0.0f};
    side.Normalize();
    return side;
}
} // namespace

void CEnemy::AddMove(const float x, const float y)
{
    // Callers pass a direction of at most about unit length, so the movement speed, kept within 0
    // to 1 by its setter, bounds what one pattern adds.
    RequestMove(m_MovementSpeed * x, m_MovementSpeed * y);
}

void CEnemy::PathEnds(Vector3& start, Vector3& end) const
{
    start = m_MovementDirection ? m_MovementTarget : m_MovementOrigin;
    end = m_MovementDirection ? m_MovementOrigin : m_MovementTarget;
}

void CEnemy::RunMovement()
{
    // Chase, block and latch use the target's controlled object without checking it for null, so a
    // lost target has to be cleared before any of them runs.
    DropLostTarget();
    switch (m_MovementPattern)
    {
    case EMovementPattern::Oval:
        MoveOval();
        break;
    case EMovementPattern::Sine:
        MoveSine();
        break;
    case EMovementPattern::Patrol:
        MovePatrol();
        break;
    case EMovementPattern::Chase:
        MoveChase();
        break;
    case EMovementPattern::Block:
        MoveBlock();
        break;
    case EMovementPattern::Latch:
        MoveLatch();
        break;
    case EMovementPattern::Directional:
    {
        // The offset is already in radians: at heading 0, an offset set as 90 degrees moves the
        // object along positive y.
        const float angle = m_Object.GetOrientation() + m_DirectionOffset;
        AddMove(std::cos(angle), std::sin(angle));
        break;
    }
    // Neither adds motion, but moves the script requested itself stay in the request.
    case EMovementPattern::Halt:
    case EMovementPattern::Spin:
        break;
    }
}

void CEnemy::MoveOval()
{
    Vector3 start;
    Vector3 end;
    PathEnds(start, end);
    const Vector3 d = Minus(end, start);
    const float length = Length(d);
    // A path without length has no way to run along: its phase lead would divide by 0.
    if (!(length > 0.0f))
    {
        m_WavePhase = 0.0f;
        return;
    }
    // The turning step only resets the phase and swaps the ends; it adds no move, and the next
    // step measures from the other end.
    if (m_WavePhase >= length + kOvalTurn)
    {
        m_WavePhase = 0.0f;
        m_MovementDirection = !m_MovementDirection;
        return;
    }
    const Vector3 along{d.x * kOvalPhaseScale, d.y * kOvalPhaseScale, d.z * kOvalPhaseScale};
    const Vector3 position = m_Object.GetPosition();
    // Taken afresh from the object's actual place instead of being counted up, so an object pushed
    // off its course carries on from where it now is.
    m_WavePhase = static_cast<float>(Dot(along, Minus(position, start)) + kOvalPhaseLead / length);
    const Vector3 goal =
        PathPoint(start, along, Side(d), m_WavePhase, m_WaveAmplitude * std::sin(m_WavePhase));
    // Height is left out before normalising, so it takes nothing from the planar move. The sine
    // path normalises with height included, where a height gap shortens the planar part.
    Vector3 toward{goal.x - position.x, goal.y - position.y, 0.0f};
    toward.Normalize();
    AddMove(toward.x, toward.y);
}

void CEnemy::MoveSine()
{
    Vector3 start;
    Vector3 end;
    PathEnds(start, end);
    const Vector3 d = Minus(end, start);
    const float length = Length(d);
    // Also a path of length 0: its phase is never below 0, so it only turns back.
    if (!(m_WavePhase < length))
    {
        m_WavePhase = 0.0f;
        m_MovementDirection = !m_MovementDirection;
        return;
    }
    Vector3 along = d;
    along.Normalize();
    const Vector3 position = m_Object.GetPosition();
    // The correction time acts as a lead in distance along the path. With the default 5, an object
    // 3 along a path of length 20 gets phase 8 and steers for the point 8 along; from 15 along the
    // phase reaches 20, and the following step turns back.
    m_WavePhase = Dot(along, Minus(position, start)) + m_WaveCorrectionTime;
    const Vector3 goal = PathPoint(start, along, Side(d), m_WavePhase,
                                   m_WaveAmplitude * std::sin(m_WaveFrequency * m_WavePhase));
    Vector3 toward = Minus(goal, position);
    toward.Normalize();
    AddMove(toward.x, toward.y);
}

void CEnemy::MovePatrol()
{
    // The same end PathEnds would give, so switching between patrol, oval and sine keeps the
    // running direction.
    const Vector3 goal = m_MovementDirection ? m_MovementOrigin : m_MovementTarget;
    const Vector3 d = Minus(goal, m_Object.GetPosition());
    const float distance = Length(d);
    // Turning around here also keeps the division below from meeting a distance of 0.
    if (distance < kPatrolReach)
    {
        m_MovementDirection = !m_MovementDirection;
        return;
    }
    AddMove(d.x / distance, d.y / distance);
}

void CEnemy::MoveChase()
{
    const ICharacter* const target = GetCharacterTarget();
    if (target == nullptr)
    {
        return;
    }
    const Vector3 to = Minus(target->GetControlledObject()->GetPosition(), m_Object.GetPosition());
    const Vector3 v{to.x + m_MovementOffsetVector.x, to.y + m_MovementOffsetVector.y,
                    to.z + m_MovementOffsetVector.z};
    // Both range tests below measure to the offset point, not to the target itself.
    const float r = Length(v);
    // With the defaults 60 and 10 the object closes in between those distances and fires up to 13:
    // at 12 it does both, at 8 it holds its place and fires.
    if (m_ViewableDistance > r && r > m_ChaseProximity)
    {
        AddMove(v.x / r, v.y / r);
    }
    if (r <= m_ChaseProximity + kChaseFireMargin)
    {
        // Goes straight into the fire mask and not through FireCheck, so neither the attack speed
        // nor the attack switch applies to it.
        RequestFire(m_FireGroup);
    }
}

void CEnemy::MoveBlock()
{
    const Vector3 position = m_Object.GetPosition();
    const float angle = m_Object.GetOrientation();
    const float hx = std::cos(angle);
    const float hy = std::sin(angle);
    const float scale = m_MovementSpeed / std::sqrt(hx * hx + hy * hy + position.z * position.z);
    bool moves = true;
    // Without a target the object simply keeps going along its heading; the range limits count
    // only when there is one.
    if (const ICharacter* const target = GetCharacterTarget())
    {
        const float r = Length(Minus(target->GetControlledObject()->GetPosition(), position));
        moves = m_ViewableDistance > r && r > m_ChaseProximity;
    }
    if (moves)
    {
        m_Request.m_MoveVector.x += scale * hx;
        m_Request.m_MoveVector.y += scale * hy;
    }
    // Set even when nothing was added above, so out of range the pattern still asks for a move, of
    // zero length if nothing else contributed.
    m_Request.m_Move = true;
}

// Follows within the same range limits as the chase, but ignores the movement offset and requests
// no fire.
void CEnemy::MoveLatch()
{
    const ICharacter* const target = GetCharacterTarget();
    if (target == nullptr)
    {
        return;
    }
    const Vector3 v = Minus(target->GetControlledObject()->GetPosition(), m_Object.GetPosition());
    const float r = Length(v);
    if (m_ViewableDistance > r && r > m_ChaseProximity)
    {
        AddMove(v.x / r, v.y / r);
    }
}

/*
 * Solves one contact with accumulated impulses, for velocity and for position. PreStep has to come
 * first in a step: it sets the arms, masses, tangent and bias that ApplyImpulse and
 * CorrectPosition read. Each later pass works out a new total, clamps it and applies only the
 * change to the two bodies.
 */
#include "Physics/ContactConstraint.h"

#include "Physics/Body.h"
#include "Physics/Contact.h"
#include "Physics/PlaneRotation.h"
#include "Physics/VectorOperators.h"

#include <algorithm>

namespace Corvath
{

namespace
{

constexpr float kAllowedPenetration = 0.01f;
constexpr float kLargestCorrection = 0.2f;

// 1 / k for the direction: k = m1^-1 + m2^-1 + I1^-1 (|r1|^2 - (r1.d)^2) + I2^-1 (|r2|^2 - (r2.d)^2).
float EffectiveMass(const CBody& first, const Vector3& firstArm, const CBody& second,
                    const Vector3& secondArm, const Vector3& direction)
{
    // The bracketed terms below are the squared lever arm about each body's centre: for arm (3, 4)
    // and direction (0, 1), 25 - 16 = 9.
    const float firstAlong = Dot(firstArm, direction);
    const float secondAlong = Dot(secondArm, direction);
    const float k = first.GetSolverInverseMass() + second.GetSolverInverseMass() +
                    first.GetSolverInverseInertia() * (LengthSquared(firstArm) - firstAlong * firstAlong) +
                    second.GetSolverInverseInertia() * (LengthSquared(secondArm) - secondAlong * secondAlong);
    // k is zero when neither body can be moved; a zero mass then gives zero impulses instead of a
    // division by zero.
    return k == 0.0f ? 0.0f : 1.0f / k;
}

} // namespace

Vector3 CContactConstraint::RelativeVelocity() const
{
    const CBody& first = *m_Owner.m_FirstBody;
    const CBody& second = *m_Owner.m_SecondBody;
    return (second.GetVelocity() + Cross(second.GetAngularVelocity(), m_SecondArm)) -
           (first.GetVelocity() + Cross(first.GetAngularVelocity(), m_FirstArm));
}

// The normal points from first to second, so a positive normal impulse drives the bodies apart.
void CContactConstraint::ApplyAtPoint(const Vector3& impulse) const
{
    m_Owner.m_SecondBody->ApplyImpulse(impulse, m_SecondArm);
    m_Owner.m_FirstBody->ApplyImpulse(-impulse, m_FirstArm);
}

void CContactConstraint::PreStep()
{
    const CBody& first = *m_Owner.m_FirstBody;
    const CBody& second = *m_Owner.m_SecondBody;
    const Vector3& normal = m_Owner.m_Normal;
    m_FirstArm = m_Owner.m_Point - first.GetPosition();
    m_SecondArm = m_Owner.m_Point - second.GetPosition();
    m_NormalMass = EffectiveMass(first, m_FirstArm, second, m_SecondArm, normal);
    m_Tangent = Normalized({-normal.y, normal.x, 0.0f});
    m_TangentMass = EffectiveMass(first, m_FirstArm, second, m_SecondArm, m_Tangent);
    // The restitution's target separating speed, from the approach before this step's impulses.
    m_Bias = -m_Owner.m_Restitution * Dot(normal, RelativeVelocity());
    // A contact that goes on touching starts from the last step's impulses; a new touch has none.
    ApplyAtPoint(normal * m_NormalImpulse + m_Tangent * m_TangentImpulse);
    // Unlike the velocity impulses, the position total does not carry over from the last step.
    m_PositionImpulse = 0.0f;
    m_AnchorsTurned = false;
}

void CContactConstraint::ApplyImpulse(float)
{
    const Vector3& normal = m_Owner.m_Normal;
    const Vector3 relative = RelativeVelocity();

    // The accumulated impulse only pushes: a separating contact is not pulled back.
    const float normalImpulse =
        std::max(m_NormalImpulse - (Dot(normal, relative) - m_Bias) * m_NormalMass, 0.0f);
    // The clamp is on the total, so one pass may take back earlier push: a total of 5 that would
    // become -2 ends at 0, and -5 is applied.
    ApplyAtPoint(normal * (normalImpulse - m_NormalImpulse));
    m_NormalImpulse = normalImpulse;

    // Friction is bounded by this pass's normal total: with friction 0.5 and normal impulse 4, a
    // tangent total of 3 is cut to 2.
    const float limit = m_Owner.m_Friction * normalImpulse;
    const float tangentImpulse =
        std::max(-limit, std::min(limit, m_TangentImpulse - Dot(m_Tangent, relative) * m_TangentMass));
    ApplyAtPoint(m_Tangent * (tangentImpulse - m_TangentImpulse));
    m_TangentImpulse = tangentImpulse;
}

void CContactConstraint::CorrectPosition(float)
{
    CBody& first = *m_Owner.m_FirstBody;
    CBody& second = *m_Owner.m_SecondBody;
    const Vector3& normal = m_Owner.m_Normal;
    // The anchors are turned on the first pass after PreStep and reused by later ones, which read
    // only the positions afresh.
    if (!m_AnchorsTurned)
    {
        m_FirstTurnedAnchor = PlaneRotation(first.GetAngle()).Apply(m_Owner.m_FirstAnchor);
        m_SecondTurnedAnchor = PlaneRotation(second.GetAngle()).Apply(m_Owner.m_SecondAnchor);
        m_AnchorsTurned = true;
    }
    const Vector3 gap =
        (second.GetPosition() + m_SecondTurnedAnchor) - (first.GetPosition() + m_FirstTurnedAnchor);
    // Overlap makes the projected gap negative. The upper bound leaves shallow contacts alone; the
    // lower one limits a single pass, so a gap of -0.5 counts as -0.2.
    const float error = std::clamp(Dot(normal, gap) + kAllowedPenetration, -kLargestCorrection, 0.0f);
    const float positionImpulse = std::max(m_PositionImpulse - error * m_NormalMass, 0.0f);
    const float change = positionImpulse - m_PositionImpulse;
    m_PositionImpulse = positionImpulse;
    second.ApplyPositionImpulse(normal * change);
    first.ApplyPositionImpulse(-normal * change);
}

} // namespace Corvath

#include "Physics/LeashConstraint.h"

#include "Physics/Body.h"
#include "Physics/VectorOperators.h"

namespace Corvath
{

CLeashConstraint::CLeashConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                   const Vector3& secondPoint, float length)
    : IJoint(first, second, firstPoint, secondPoint), m_Length(length)
{
    // A held object still bumps into the ship that holds it.
    SetBodiesCollide(true);
}

void CLeashConstraint::PreStep()
{
    CBody& first = *m_FirstBody;
    CBody& second = *m_SecondBody;
    m_FirstWorldAnchor = first.ToWorld(m_FirstAnchor);
    m_SecondWorldAnchor = second.ToWorld(m_SecondAnchor);
    m_Reach = m_SecondWorldAnchor - m_FirstWorldAnchor;
    // As a hinge whose lever arm is the reach for both bodies.
    const float inverseMass = first.GetSolverInverseMass() + second.GetSolverInverseMass();
    const float inverseInertia = first.GetSolverInverseInertia() + second.GetSolverInverseInertia();
    const Vector3& d = m_Reach;
    m_Mass = PointMassMatrix(inverseMass + inverseInertia * d.y * d.y,
                             inverseMass + inverseInertia * d.x * d.x, -inverseInertia * d.x * d.y);
    m_AccumulatedImpulse = {};
}

void CLeashConstraint::ApplyImpulse(float dt)
{
    const CBody& first = *m_FirstBody;
    const CBody& second = *m_SecondBody;
    const Vector3& d = m_Reach;
    const float firstSpin = first.GetAngularVelocity().z;
    const float secondSpin = second.GetAngularVelocity().z;
    const Vector3& v1 = first.GetVelocity();
    const Vector3& v2 = second.GetVelocity();
    const Vector3 separation = {(v2.x - secondSpin * d.y) - (v1.x - firstSpin * d.y),
                                (v2.y + secondSpin * d.x) - (v1.y + firstSpin * d.x), v2.z - v1.z};
    // Slack while the anchors approach or stay within the length at the end of the step.
    if (Dot(d, separation) < 0.0f || Length(d + separation * dt) <= m_Length)
    {
        return;
    }
    // The whole relative velocity goes, not only its stretching part.
    const Vector3 impulse = m_Mass.Times(separation);
    m_AccumulatedImpulse += impulse;
    m_FirstBody->ApplyImpulse(impulse, m_FirstWorldAnchor - first.GetPosition());
    m_SecondBody->ApplyImpulse(-impulse, m_SecondWorldAnchor - second.GetPosition());
}

void CLeashConstraint::Draw(IGraphics& graphics)
{
    DrawArms(graphics);
}

} // namespace Corvath

#include "Physics/HingeConstraint.h"

#include "Physics/Body.h"
#include "Physics/PlaneRotation.h"
#include "Physics/VectorOperators.h"

#include <algorithm>

namespace Corvath
{

namespace
{

// The velocity of a body's point at a lever arm, from the spin alone: (-spin r_y, spin r_x).
Vector3 PointVelocity(const CBody& body, const Vector3& arm)
{
    const float spin = body.GetAngularVelocity().z;
    const Vector3& velocity = body.GetVelocity();
    return {velocity.x - spin * arm.y, velocity.y + spin * arm.x, 0.0f};
}

// The effective mass of the point constraint for the arms of both bodies.
PointMassMatrix PointMass(const CBody& first, const Vector3& r1, const CBody& second, const Vector3& r2)
{
    return PointMassMatrix::OfPinnedPoint(first.GetSolverInverseMass() + second.GetSolverInverseMass(),
                                          first.GetSolverInverseInertia(), r1.x, r1.y,
                                          second.GetSolverInverseInertia(), r2.x, r2.y);
}

// Position correction moves and turns only dynamic bodies.
void Shift(CBody& body, const Vector3& push, const Vector3& arm)
{
    if (body.IsDynamic())
    {
        body.ApplyPositionImpulse(push, arm);
    }
}

} // namespace

CHingeConstraint::CHingeConstraint(CBody* first, CBody* second, const Vector3& point)
    : IJoint(first, second, point, point)
{
}

void CHingeConstraint::SetMotor(bool enabled, float targetSpeed, float gain, float maxTorque)
{
    m_MotorEnabled = enabled;
    m_MotorTargetSpeed = targetSpeed;
    m_MotorGain = gain;
    m_MotorMaxTorque = maxTorque;
}

void CHingeConstraint::PreStep()
{
    CBody& first = *m_FirstBody;
    CBody& second = *m_SecondBody;
    m_FirstArm = PlaneRotation(first.GetAngle()).Apply(m_FirstAnchor);
    m_SecondArm = PlaneRotation(second.GetAngle()).Apply(m_SecondAnchor);
    m_Mass = PointMass(first, m_FirstArm, second, m_SecondArm);
    // Warm start: the joint holds the bodies with last step's impulses before the iterations refine them.
    second.ApplyImpulse(m_AccumulatedImpulse, m_SecondArm);
    first.ApplyImpulse(-m_AccumulatedImpulse, m_FirstArm);
    if (m_MotorEnabled)
    {
        second.AddSpin(second.GetInverseInertia() * m_MotorImpulse);
        first.AddSpin(-first.GetInverseInertia() * m_MotorImpulse);
    }
}

void CHingeConstraint::ApplyImpulse(float dt)
{
    const Vector3 drift = PointVelocity(*m_SecondBody, m_SecondArm) - PointVelocity(*m_FirstBody, m_FirstArm);
    const Vector3 impulse = -m_Mass.Times(drift);
    m_AccumulatedImpulse += impulse;
    m_SecondBody->ApplyImpulse(impulse, m_SecondArm);
    m_FirstBody->ApplyImpulse(-impulse, m_FirstArm);
    if (m_MotorEnabled)
    {
        ApplyMotor(dt);
    }
}

void CHingeConstraint::ApplyMotor(float dt)
{
    const float limit = m_MotorMaxTorque * dt;
    const float relativeSpin = m_SecondBody->GetAngularVelocity().z - m_FirstBody->GetAngularVelocity().z;
    const float impulse =
        std::clamp(m_MotorImpulse - (relativeSpin - m_MotorTargetSpeed) * m_MotorGain, -limit, limit);
    const float change = impulse - m_MotorImpulse;
    m_SecondBody->AddSpin(m_SecondBody->GetInverseInertia() * change);
    m_FirstBody->AddSpin(-m_FirstBody->GetInverseInertia() * change);
    m_MotorImpulse = impulse;
}

// Moves and turns both bodies so that the anchors meet again, at most a fixed distance per call.
bool CHingeConstraint::CorrectPosition(float)
{
    CBody& first = *m_FirstBody;
    CBody& second = *m_SecondBody;
    const Vector3 firstArm = PlaneRotation(first.GetAngle()).Apply(m_FirstAnchor);
    const Vector3 secondArm = PlaneRotation(second.GetAngle()).Apply(m_SecondAnchor);
    Vector3 error = (second.GetPosition() + secondArm) - (first.GetPosition() + firstArm);
    error.z = 0.0f;
    const float gap = Length(error);
    if (gap > kLargestGapCorrection)
    {
        error = error * (kLargestGapCorrection / gap);
    }
    const Vector3 push = PointMass(first, firstArm, second, secondArm).Times(error);
    Shift(first, push, firstArm);
    Shift(second, -push, secondArm);
    return gap <= kGapTolerance;
}

void CHingeConstraint::Draw(IGraphics& graphics)
{
    DrawArms(graphics);
}

} // namespace Corvath

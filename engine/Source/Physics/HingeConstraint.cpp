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

// Position correction moves only dynamic bodies, by push / mass in x and y.
void Shift(CBody& body, const Vector3& push)
{
    if (body.IsDynamic())
    {
        const float inverseMass = body.GetInverseMass();
        body.TranslateXYZ(push.x * inverseMass, push.y * inverseMass, 0.0f, false);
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
    const float inverseMass = first.GetSolverInverseMass() + second.GetSolverInverseMass();
    const float firstInertia = first.GetSolverInverseInertia();
    const float secondInertia = second.GetSolverInverseInertia();
    const Vector3& r1 = m_FirstArm;
    const Vector3& r2 = m_SecondArm;
    m_Mass = PointMassMatrix(inverseMass + firstInertia * r1.y * r1.y + secondInertia * r2.y * r2.y,
                             inverseMass + firstInertia * r1.x * r1.x + secondInertia * r2.x * r2.x,
                             -firstInertia * r1.x * r1.y - secondInertia * r2.x * r2.y);
    m_AccumulatedImpulse = {};
    m_MotorImpulse = 0.0f;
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

void CHingeConstraint::CorrectPosition(float)
{
    const Vector3 error = m_SecondBody->ToWorld(m_SecondAnchor) - m_FirstBody->ToWorld(m_FirstAnchor);
    // The bodies' masses and the pre-step arms are unchanged, and so is the matrix.
    const Vector3 push = m_Mass.Times(error);
    Shift(*m_FirstBody, push);
    Shift(*m_SecondBody, -push);
}

void CHingeConstraint::Draw(IGraphics& graphics)
{
    DrawArms(graphics);
}

} // namespace Corvath

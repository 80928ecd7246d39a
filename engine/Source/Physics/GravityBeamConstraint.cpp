/*
 * Pulls the second body toward the first at a velocity proportional to the gap between their
 * anchors. PreStep records the anchors and the held body's velocity and rearms the joint; the
 * first ApplyImpulse after it spends the step's one impulse, and further solver iterations do
 * nothing.
 */
#include "Physics/GravityBeamConstraint.h"

#include "Physics/Body.h"
#include "Physics/VectorOperators.h"

#include <algorithm>

namespace Corvath
{

namespace
{

constexpr float kFastestHeldSpeed = 4000.0f;

} // namespace

CGravityBeamConstraint::CGravityBeamConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                               const Vector3& secondPoint, float length, float maximumImpulse,
                                               float gain)
    : IJoint(first, second, firstPoint, secondPoint), m_Length(length), m_MaximumImpulse(maximumImpulse),
      m_Gain(gain)
{
    // A held object still bumps into the ship that holds it.
    SetBodiesCollide(true);
    TakeWorldAnchors();
}

void CGravityBeamConstraint::TakeWorldAnchors()
{
    m_FirstWorldAnchor = m_FirstBody->ToWorld(m_FirstAnchor);
    m_SecondWorldAnchor = m_SecondBody->ToWorld(m_SecondAnchor);
    m_SecondVelocity = m_SecondBody->GetVelocity();
}

void CGravityBeamConstraint::PreStep()
{
    TakeWorldAnchors();
    m_Applied = false;
}

void CGravityBeamConstraint::ApplyImpulse(float)
{
    if (m_Applied)
    {
        return;
    }
    m_Applied = true;
    CBody& held = *m_SecondBody;
    // The velocity the held body should have, less the one it had at the pre-step.
    const Vector3 wanted = (m_FirstWorldAnchor - m_SecondWorldAnchor) * m_Gain - m_SecondVelocity;
    const float size = Length(wanted);
    if (!(size > 0.0f) || !held.IsDynamic() || !(held.GetInverseMass() > 0.0f))
    {
        return;
    }
    // Mass times the velocity change, capped: mass 2 and size 30 need 60, so a maximum of 40 gives
    // 40 along wanted, a change of 20.
    Vector3 impulse = wanted * std::min(m_MaximumImpulse, held.GetMass() * size) / size;
    const Vector3 velocity = held.GetVelocity() + impulse * held.GetInverseMass();
    const float speed = Length(velocity);
    if (speed > kFastestHeldSpeed)
    {
        // The impulse that lands on the limit without changing the resulting direction, measured
        // from the current velocity, which may differ from the one at the pre-step.
        impulse = (velocity * kFastestHeldSpeed / speed - held.GetVelocity()) * held.GetMass();
    }
    held.ApplyImpulse(impulse, m_SecondWorldAnchor - held.GetPosition());
}

void CGravityBeamConstraint::Draw(IGraphics& graphics)
{
    DrawZigzag(graphics, m_Length);
}

} // namespace Corvath

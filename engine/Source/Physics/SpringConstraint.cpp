#include "Physics/SpringConstraint.h"

#include "Physics/Body.h"
#include "Physics/VectorOperators.h"

namespace Corvath
{

CSpringConstraint::CSpringConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                     const Vector3& secondPoint)
    : IJoint(first, second, firstPoint, secondPoint)
{
    // The spring holds its bodies at a distance, where they bump into each other like any two bodies.
    SetBodiesCollide(true);
}

void CSpringConstraint::PreStep()
{
    m_FirstWorldAnchor = m_FirstBody->ToWorld(m_FirstAnchor);
    m_SecondWorldAnchor = m_SecondBody->ToWorld(m_SecondAnchor);
    m_Applied = false;
}

// Not scaled by dt: each step changes the velocities by stiffness x stretch / mass.
void CSpringConstraint::ApplyImpulse(float)
{
    if (m_Applied)
    {
        return;
    }
    m_Applied = true;
    const Vector3 span = m_SecondWorldAnchor - m_FirstWorldAnchor;
    const float length = Length(span);
    if (length == 0.0f)
    {
        // Anchors on one spot give no direction to pull in.
        return;
    }
    const float force = (length - m_RestLength) * m_Stiffness;
    const Vector3 impulse = span * force / length;
    m_FirstBody->ApplyImpulse(impulse, m_FirstWorldAnchor - m_FirstBody->GetPosition());
    m_SecondBody->ApplyImpulse(-impulse, m_SecondWorldAnchor - m_SecondBody->GetPosition());
}

void CSpringConstraint::Draw(IGraphics& graphics)
{
    DrawZigzag(graphics, m_RestLength);
}

} // namespace Corvath

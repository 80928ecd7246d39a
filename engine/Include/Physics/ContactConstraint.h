#pragma once

#include "Math/Vector3.h"
#include "Physics/Constraint.h"

namespace Corvath
{

struct Contact;

// Non-penetration with restitution and friction at one contact point, solved by sequential impulses. The
// accumulated normal and tangent impulses are the step's: collision handlers read them to judge an impact.
class CContactConstraint final : public IConstraint
{
public:
    explicit CContactConstraint(Contact& owner) : m_Owner(owner) {}
    CContactConstraint(const CContactConstraint&) = delete;
    CContactConstraint& operator=(const CContactConstraint&) = delete;

    // Effective masses, the restitution bias, and the warm start with the impulses the contact carries.
    void PreStep() override;
    void ApplyImpulse(float dt) override;
    // Works off penetration beyond 0.01, at most 0.2 per call.
    void CorrectPosition(float dt) override;
    void Draw(IGraphics&) override {}

    float GetNormalImpulse() const { return m_NormalImpulse; }
    float GetTangentImpulse() const { return m_TangentImpulse; }
    // Starts from the impulses of the same touch in the last step.
    void CarryImpulses(const CContactConstraint& lastStep)
    {
        m_NormalImpulse = lastStep.m_NormalImpulse;
        m_TangentImpulse = lastStep.m_TangentImpulse;
    }
    void ClearImpulses()
    {
        m_NormalImpulse = 0.0f;
        m_TangentImpulse = 0.0f;
    }

private:
    Vector3 RelativeVelocity() const;
    // Applies +impulse to the second body and -impulse to the first, at the contact point.
    void ApplyAtPoint(const Vector3& impulse) const;

    Contact& m_Owner;
    // Lever arms from the bodies' positions to the contact point, fixed for the velocity iterations.
    Vector3 m_FirstArm;
    Vector3 m_SecondArm;
    Vector3 m_Tangent;
    // The anchors turned into world orientation, taken at the first correction of a step: the corrections
    // move the bodies but do not turn them.
    Vector3 m_FirstTurnedAnchor;
    Vector3 m_SecondTurnedAnchor;
    bool m_AnchorsTurned = false;
    float m_NormalMass = 0.0f;
    float m_TangentMass = 0.0f;
    float m_Bias = 0.0f;
    float m_NormalImpulse = 0.0f;
    float m_TangentImpulse = 0.0f;
    float m_PositionImpulse = 0.0f;
};

} // namespace Corvath

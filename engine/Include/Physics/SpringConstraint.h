#pragma once

#include "Physics/Joint.h"

namespace Corvath
{

// Pulls the anchors toward the rest length, once per step with an impulse of stiffness x stretch.
class CSpringConstraint final : public IJoint
{
public:
    // Rest length and stiffness start at 1.
    CSpringConstraint(CBody* first, CBody* second, const Vector3& firstPoint, const Vector3& secondPoint);

    void PreStep() override;
    void ApplyImpulse(float dt) override;
    bool CorrectPosition(float) override { return true; }
    // A zigzag between the anchors, as wide as the rest length.
    void Draw(IGraphics& graphics) override;

    float GetRestLength() const { return m_RestLength; }
    void SetRestLength(float length) { m_RestLength = length; }
    float GetStiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }

private:
    float m_RestLength = 1.0f;
    float m_Stiffness = 1.0f;
    bool m_Applied = false;
    Vector3 m_FirstWorldAnchor;
    Vector3 m_SecondWorldAnchor;
};

} // namespace Corvath

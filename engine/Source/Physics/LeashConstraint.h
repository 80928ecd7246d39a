#pragma once

#include "Physics/Joint.h"
#include "Physics/PointMassMatrix.h"

namespace Corvath
{

// Keeps the anchors from getting farther apart than a length: when they separate and the step would take
// them past it, their relative velocity is removed.
class CLeashConstraint final : public IJoint
{
public:
    CLeashConstraint(CBody* first, CBody* second, const Vector3& firstPoint, const Vector3& secondPoint,
                     float length);

    void PreStep() override;
    void ApplyImpulse(float dt) override;
    bool CorrectPosition(float) override { return true; }
    // A line from each body to its anchor.
    void Draw(IGraphics& graphics) override;

    float GetLength() const { return m_Length; }
    void SetLength(float length) { m_Length = length; }

private:
    float m_Length;
    Vector3 m_FirstWorldAnchor;
    Vector3 m_SecondWorldAnchor;
    // From the first world anchor to the second, at the pre-step.
    Vector3 m_Reach;
    PointMassMatrix m_Mass;
    Vector3 m_AccumulatedImpulse;
};

} // namespace Corvath

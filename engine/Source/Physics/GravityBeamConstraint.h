#pragma once

#include "Physics/Joint.h"

namespace Corvath
{

// Drags the second body's anchor toward the first body's with a limited impulse once per step; the first
// body feels nothing. The held body never leaves faster than 4000 units per second.
class CGravityBeamConstraint final : public IJoint
{
public:
    CGravityBeamConstraint(CBody* first, CBody* second, const Vector3& firstPoint, const Vector3& secondPoint,
                           float length, float maximumImpulse, float gain);

    void PreStep() override;
    void ApplyImpulse(float dt) override;
    bool CorrectPosition(float) override { return true; }
    // A zigzag between the anchors, as wide as the length.
    void Draw(IGraphics& graphics) override;

    // The anchors in the world as of the last pre-step: the beam's ends for drawing.
    const Vector3& GetFirstWorldAnchor() const { return m_FirstWorldAnchor; }
    const Vector3& GetSecondWorldAnchor() const { return m_SecondWorldAnchor; }

private:
    void TakeWorldAnchors();

    float m_Length;
    float m_MaximumImpulse;
    float m_Gain;
    bool m_Applied = false;
    Vector3 m_FirstWorldAnchor;
    Vector3 m_SecondWorldAnchor;
    Vector3 m_SecondVelocity;
};

} // namespace Corvath

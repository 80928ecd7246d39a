#pragma once

#include "Physics/Joint.h"
#include "Physics/PointMassMatrix.h"

namespace Corvath
{

// Pins an anchor of each body to one point, with an optional motor on the relative spin.
class CHingeConstraint final : public IJoint
{
public:
    // Both anchors from the same world point.
    CHingeConstraint(CBody* first, CBody* second, const Vector3& point);

    void PreStep() override;
    void ApplyImpulse(float dt) override;
    // Moves and turns the bodies so that the anchors meet again; true when they were already within the
    // tolerance.
    bool CorrectPosition(float dt) override;
    // A line from each body to its anchor.
    void Draw(IGraphics& graphics) override;

    // Drives the second body's spin relative to the first toward the target, with at most maxTorque x dt
    // per step. The motor's impulse reaches static bodies too.
    void SetMotor(bool enabled, float targetSpeed, float gain, float maxTorque);
    const Vector3& GetAccumulatedImpulse() const { return m_AccumulatedImpulse; }

    // The island solver works a hinge without a motor between two of its bodies on its own arrays, with
    // the same rules as the calls above, and hands back the impulse the next step starts from.
    bool HasMotor() const { return m_MotorEnabled; }
    void StoreAccumulatedImpulse(const Vector3& impulse) { m_AccumulatedImpulse = impulse; }
    // The largest part of the gap worked off by one correction, as for contacts.
    static constexpr float kLargestGapCorrection = 0.2f;
    // A gap this small needs no further position pass.
    static constexpr float kGapTolerance = 0.005f;

private:
    void ApplyMotor(float dt);

    // The anchors turned into world orientation at the pre-step. The accumulated impulses carry over from
    // step to step: each step starts from the last one's.
    Vector3 m_FirstArm;
    Vector3 m_SecondArm;
    PointMassMatrix m_Mass;
    Vector3 m_AccumulatedImpulse;
    bool m_MotorEnabled = false;
    float m_MotorTargetSpeed = 0.0f;
    float m_MotorGain = 0.0f;
    float m_MotorMaxTorque = 0.0f;
    float m_MotorImpulse = 0.0f;
};

} // namespace Corvath

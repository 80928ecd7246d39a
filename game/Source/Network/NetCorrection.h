#pragma once

#include "Math/Vector3.h"

// A client's correction of one object towards the host's state: the offset from where the object is here
// to where the host says it is, worked off by a critically damped spring over the next frames, or at once
// after a long frame.
class CNetCorrection
{
public:
    // Offsets shorter than this are left.
    static constexpr float kLeastOffset = 0.05f;
    // A frame longer than this (seconds) applies the whole offset at once.
    static constexpr float kLongFrame = 0.1f;

    struct SMove
    {
        Corvath::Vector3 m_Position;
        float m_Angle = 0.0f;
        bool m_Snapped = false;
    };

    // The host's state has come: the offset replaces the one pending.
    void SetTarget(const Corvath::Vector3& host, const Corvath::Vector3& here, float hostAngle,
                   float angleHere);
    // This frame's move, taken off the pending offset; none while the offset is shorter than the least.
    SMove Step(float dt);
    const Corvath::Vector3& GetOffset() const { return m_Offset; }
    float GetAngleOffset() const { return m_AngleOffset; }

private:
    Corvath::Vector3 m_Offset;
    float m_AngleOffset = 0.0f;
    Corvath::Vector3 m_Velocity;
    float m_AngleVelocity = 0.0f;
};

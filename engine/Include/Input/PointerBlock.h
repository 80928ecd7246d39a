#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

// Where an on-screen pointer is, in pixels (x right, y down, z free: the wheel) and normalised to its
// bounds, with its motion in the last update. The normalised position is relative to the centre of the
// bounds, in units of half the shorter side. Two mappings join them and differ in the sign of y: the
// update mapping has y up, the setter mapping y down.
struct SPointerBlock
{
    Vector3 m_Position;
    Vector3 m_PreviousPosition;
    Vector3 m_Delta;
    Vector3 m_Normalized;
    Vector3 m_PreviousNormalized;
    Vector3 m_NormalizedDelta;
    // When set, the position stays inside the bounds.
    bool m_Clamped = false;
    Vector3 m_Minimum;
    Vector3 m_Maximum;
    // The scale of pointer motion.
    float m_Sensitivity = 1.0f;

    // Sets the delta, moves the position by it (clamped when asked) and recomputes the normalised
    // position with the update mapping, keeping the values before as the previous ones.
    void Move(const Vector3& delta);

    // Sets both positions to p and both normalised positions to its setter mapping.
    void ResetPixelPosition(const Vector3& p);
    // Sets the normalised position (the previous one stays) and the position from the inverse mapping.
    void SetNormalizedPosition(const Vector3& n);
    // Sets both normalised positions to n and both positions from the inverse mapping.
    void ResetNormalizedPosition(const Vector3& n);
};

} // namespace Corvath

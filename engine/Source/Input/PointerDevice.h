#pragma once

#include "Input/InputDevice.h"
#include "Input/PointerBlock.h"

namespace Corvath
{

// A device that moves an on-screen pointer (the mouse): besides its inputs it keeps a pointer block that
// each poll moves.
class IPointerDevice : public IInputDevice
{
public:
    const SPointerBlock& GetPointer() const { return m_Pointer; }

    void SetSensitivity(float sensitivity) { m_Pointer.m_Sensitivity = sensitivity; }
    void EnableClamp() { m_Pointer.m_Clamped = true; }
    void SetBounds(const Vector3& maximum, const Vector3& minimum)
    {
        m_Pointer.m_Maximum = maximum;
        m_Pointer.m_Minimum = minimum;
    }

    void ResetPixelPosition(const Vector3& p) { m_Pointer.ResetPixelPosition(p); }
    void SetNormalizedPosition(const Vector3& n) { m_Pointer.SetNormalizedPosition(n); }
    void ResetNormalizedPosition(const Vector3& n) { m_Pointer.ResetNormalizedPosition(n); }

protected:
    SPointerBlock m_Pointer;
};

} // namespace Corvath

#pragma once

#include "Input/GameController.h"
#include "Input/PointerBlock.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class IPointerDevice;

// A game controller that also moves an on-screen pointer. Its inherited controls are the pointer's
// buttons; six direction controls of its own move it: with a pointer device attached, the pointer follows
// the device; without one, any device can drive the directions (mouse motion, keys, pad axes). Its
// SetBinding (i, code) and AddBinding (i, device, code) bind direction controls; the buttons keep the
// controller's SetBinding (i, device, code), and the controller's AddBinding is reached through the
// base class.
class CGamePointer final : public CGameController
{
public:
    enum EDirection : uint32_t
    {
        POINTER_UP = 0, // decreases y
        POINTER_DOWN = 1,
        POINTER_LEFT = 2, // decreases x
        POINTER_RIGHT = 3,
        POINTER_RAISE_Z = 4,
        POINTER_LOWER_Z = 5,
    };
    static constexpr uint32_t kDirectionCount = 6;

    CGamePointer() = default;

    void ClearAllBindings();
    // Nothing for i above 5.
    void ClearBinding(uint32_t i);
    // Binds direction i to the mouse (device 1) alone.
    using CGameController::SetBinding;
    void SetBinding(uint32_t i, int32_t code);
    // Appends a binding to direction i; a code of 1024 or more names a later device, as for controls.
    void AddBinding(uint32_t i, int32_t device, int32_t code);
    SGameControl* GetDirectionControl(uint32_t i);
    const SGameControl* GetDirectionControl(uint32_t i) const;

    // Not owned. With a device, the pointer copies the device's block at every update.
    void SetPointerDevice(IPointerDevice* device) { m_PointerDevice = device; }
    IPointerDevice* GetPointerDevice() const { return m_PointerDevice; }
    const SPointerBlock& GetPointer() const { return m_Pointer; }
    void SetSensitivity(float sensitivity) { m_Pointer.m_Sensitivity = sensitivity; }

    // The setters of the pointer block (see SPointerBlock), passed on to the device when there is one.
    void ResetPixelPosition(const Vector3& p);
    void SetNormalizedPosition(const Vector3& n);
    void ResetNormalizedPosition(const Vector3& n);
    void EnableClamp();
    // Maximum corner first.
    void SetBounds(const Vector3& maximum, const Vector3& minimum);

    // Whether an interface has given the pointer its area yet.
    bool IsAreaSet() const { return m_AreaSet; }
    void MarkAreaSet() { m_AreaSet = true; }
    // Until the next update, WriteState sends the whole pointer part as if forced.
    void MarkChanged() { m_Changed = true; }
    bool IsMarkedChanged() const { return m_Changed; }

    // Updates the buttons, moves the pointer and tracks how far it travelled while each button was held:
    // more than 3 pixels make a drag. Without a device, keys and pad axes move the pointer 300 pixels a
    // second at full deflection and sensitivity 1, and mouse motion bound to the four planar directions
    // moves it by the motion times the sensitivity.
    bool Update(float now, float elapsed) override;
    // The controller's state, then the directions, as controls are written, then the pointer's position
    // and normalised position, each axis when forced or when it changed at the last update.
    uint32_t WriteState(NetPacket& packet, bool force) const override;
    // Takes over a state written by WriteState, or refuses it as the controller does; a pointer part that
    // runs past the end of the packet or has bits that mean nothing is refused too.
    bool ReadState(NetPacket& packet) override;

private:
    void UpdateWithoutDevice(float elapsed);
    void CopyDevicePointer();
    void TrackDrags();

    IPointerDevice* m_PointerDevice = nullptr;
    std::array<SGameControl, kDirectionCount> m_Directions;
    SPointerBlock m_Pointer;
    bool m_AreaSet = false;
    bool m_Changed = false;
};

} // namespace Corvath

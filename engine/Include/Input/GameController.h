#pragma once

#include "Input/GameControl.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

class IInputDevice;
class NetPacket;
struct SControllerState;

// Turns device inputs into a fixed list of numbered actions, the controls. Each control is bound to any
// number of (device, code) pairs; each update reads every bound input, keeps the strongest as the
// control's value and derives press and release edges, auto-repeat and a count of quick presses. A
// binding's device is an index into the controller's device list: 0 the keyboard, 1 the mouse, 2 onward
// the pads, as the configuration file stores them. Indexes at or beyond the control count are ignored,
// or answered with 0, null or true as each operation says.
class CGameController
{
public:
    // A serialised controller has at most this many controls.
    static constexpr uint32_t kMaxSerializedControls = 32;

    CGameController() = default;
    virtual ~CGameController() = default;
    CGameController(const CGameController&) = delete;
    CGameController& operator=(const CGameController&) = delete;

    // New controls are reset; shrinking drops the last ones with their bindings.
    void SetControlCount(uint32_t count);
    uint32_t GetControlCount() const { return static_cast<uint32_t>(m_Controls.size()); }
    // Appends the device unless it is in the list already. The controller does not own its devices.
    void AddDevice(IInputDevice* device);
    IInputDevice* GetDevice(uint32_t i) const;
    uint32_t GetDeviceCount() const { return static_cast<uint32_t>(m_Devices.size()); }
    SGameControl* GetControl(uint32_t i);
    const SGameControl* GetControl(uint32_t i) const;

    void ClearBindings(uint32_t i);
    // A device or code of kUnboundInput is kept as given, so that an unbound slot holds its place (a
    // controller whose first binding is unbound is not configured); it reads as nothing. Other negative
    // devices or codes are ignored. A code of 1024 or more also names a later device: device + code / 1024,
    // code mod 1024.
    void AddBinding(uint32_t i, int32_t device, int32_t code);
    // ClearBindings, then AddBinding.
    void SetBinding(uint32_t i, int32_t device, int32_t code);
    // Removes the first binding equal to (device, code).
    void RemoveBinding(uint32_t i, int32_t device, int32_t code);

    enum EBindMode : int32_t
    {
        BIND_REPLACE = 0,
        BIND_ADD = 1,
        BIND_REMOVE = 2,
    };
    // For binding screens: binds control i to the input active now on the last device that has one, in
    // the given mode. False when no device has an active input; true, changing nothing, out of range.
    bool BindActiveInput(uint32_t i, int32_t mode);

    float GetValue(uint32_t i) const;
    float GetPreviousValue(uint32_t i) const;
    // +1 on a press edge, -1 on a release edge, else 0.
    float GetTransition(uint32_t i) const;
    // The value minus the previous value.
    float GetChange(uint32_t i) const;
    // 1 when the control fired at the last update (pressed or repeated), else 0.
    float IsControlTriggered(uint32_t i) const;

    // now: the caller's clock in seconds; elapsed: the time since the last update. Always true.
    virtual bool Update(float now, float elapsed);
    virtual bool IsLocal() const { return true; }
    // Writes the state at the packet's cursor: the control count, a mask of the controls whose records
    // follow, and their records. Without force an idle control is left out. At most the first 32
    // controls are written; the result is the count written.
    virtual uint32_t WriteState(NetPacket& packet, bool force) const;
    // Reads a state written by WriteState and takes it over, growing the controller when the state has
    // more controls. A state that does not fit the packet or names controls beyond 32 or beyond its count
    // is refused: false, with nothing changed and the cursor where it was.
    virtual bool ReadState(NetPacket& packet);

protected:
    // Reads a state at the cursor, which it passes; false, with the cursor anywhere, when it is refused.
    static bool ParseState(NetPacket& packet, SControllerState& state);
    void ApplyState(const SControllerState& state);

    // Whether a binding names a device of the list and a code, which an update reads.
    bool IsReadable(const SBinding& binding) const;
    float ReadBinding(const SBinding& binding) const;

    std::vector<IInputDevice*> m_Devices;
    std::vector<SGameControl> m_Controls;
};

} // namespace Corvath

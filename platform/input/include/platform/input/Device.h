#pragma once

#include "platform/input/InputStates.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::input
{

enum class DeviceKind
{
    Keyboard,
    Mouse,
    Pad,
};

// Which device to open: the system keyboard, the system mouse, or an attached pad by its SDL instance id.
struct DeviceId
{
    DeviceKind m_Kind = DeviceKind::Keyboard;
    int32_t m_PadInstance = -1;

    bool operator==(const DeviceId&) const = default;
};

constexpr DeviceId kSystemKeyboard{DeviceKind::Keyboard, -1};
constexpr DeviceId kSystemMouse{DeviceKind::Mouse, -1};

// Starts SDL's joystick and game-controller subsystems and begins watching SDL's events for keys, mouse
// motion and the input focus. Once per process; later calls give the first result.
bool StartInput();

// The pads attached now, in SDL's order.
std::vector<DeviceId> AttachedPads();

// An opened input device. A device gives input only while acquired; it is acquired while the program has
// the input focus (it has it until a window reports losing it) and, for a pad, while the pad is attached.
// Losing the focus unacquires every device. Main thread only.
class Device
{
public:
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    DeviceKind Kind() const { return m_Kind; }

    // True when the device is, or now becomes, acquired. Acquiring the mouse also asks SDL for relative
    // motion with a hidden, held pointer; the mouse gives motion from the acquisition on.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;

    // The state now; false, leaving the state as it was, when the device is not acquired or not of the
    // state's kind.
    virtual bool ReadKeyboard(KeyboardState& state);
    virtual bool ReadMouse(MouseState& state);
    virtual bool ReadPad(PadState& state);

    // The number of buttons a pad reports (its buttons are 0 to count - 1); 0 for the other kinds.
    virtual int32_t ButtonCount() const { return 0; }

protected:
    explicit Device(DeviceKind kind) : m_Kind(kind) {}

private:
    const DeviceKind m_Kind;
};

// Opens the device; null when it does not exist (a pad that is gone), or before StartInput succeeded.
// The new device is not yet acquired.
std::unique_ptr<Device> OpenDevice(const DeviceId& id);

} // namespace platform::input

#pragma once

#include "platform/input/Device.h"
#include "platform/input/InputStates.h"

#include <memory>

namespace Corvath
{

// The platform part of an input device: which device to open, and the opened device.
class CDXInputDevice
{
public:
    explicit CDXInputDevice(const platform::input::DeviceId& guid) : m_Guid(guid) {}

    const platform::input::DeviceId& GetGuid() const { return m_Guid; }
    // Takes effect at the next Open.
    void SetGuid(const platform::input::DeviceId& guid) { m_Guid = guid; }

    // Opens the device and tries to acquire it: a program without the focus acquires it later, when it
    // polls. False when the device cannot be opened.
    bool Open();
    // Unacquires and releases the device.
    void Close();
    bool IsOpen() const { return m_Device != nullptr; }
    // False when the device is not open or cannot be acquired now.
    bool Acquire();

    // Reads the device's state; when that fails the state is zeroed, and when the device can be acquired
    // it is read once more. False when no read succeeded.
    bool Poll(platform::input::KeyboardState& state);
    bool Poll(platform::input::MouseState& state);
    bool Poll(platform::input::PadState& state);

    // The number of buttons the opened device reports; 0 when it is not open.
    int32_t GetButtonCount() const;

private:
    template <typename State, typename Read> bool PollWith(State& state, Read read);

    platform::input::DeviceId m_Guid;
    std::unique_ptr<platform::input::Device> m_Device;
};

} // namespace Corvath

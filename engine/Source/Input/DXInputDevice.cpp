/*
 * Holds one platform device between Open and Close and gives the keyboard, mouse and pad reads a
 * shared way to recover from a lost device. Until Open succeeds, and again after Close, polls and
 * Acquire return false and the button count is 0.
 */
#include "Input/DXInputDevice.h"

namespace Corvath
{

bool CDXInputDevice::Open()
{
    m_Device = platform::input::OpenDevice(m_Guid);
    if (!m_Device)
    {
        return false;
    }
    m_Device->Acquire();
    return true;
}

void CDXInputDevice::Close()
{
    if (m_Device)
    {
        m_Device->Unacquire();
        m_Device.reset();
    }
}

bool CDXInputDevice::Acquire()
{
    return m_Device && m_Device->Acquire();
}

template <typename State, typename Read> bool CDXInputDevice::PollWith(State& state, Read read)
{
    if (m_Device && read(*m_Device, state))
    {
        return true;
    }
    // Clears what the last successful poll left, so keys or buttons do not stay down while the
    // device cannot be acquired. The second read happens only if Acquire succeeds.
    state = State{};
    return Acquire() && read(*m_Device, state);
}

bool CDXInputDevice::Poll(platform::input::KeyboardState& state)
{
    // The lambda only picks the platform read for this state type; the retry is the same for all
    // three.
    return PollWith(state, [](platform::input::Device& device, platform::input::KeyboardState& read)
                    { return device.ReadKeyboard(read); });
}

bool CDXInputDevice::Poll(platform::input::MouseState& state)
{
    return PollWith(state, [](platform::input::Device& device, platform::input::MouseState& read)
                    { return device.ReadMouse(read); });
}

bool CDXInputDevice::Poll(platform::input::PadState& state)
{
    return PollWith(state, [](platform::input::Device& device, platform::input::PadState& read)
                    { return device.ReadPad(read); });
}

int32_t CDXInputDevice::GetButtonCount() const
{
    return m_Device ? m_Device->ButtonCount() : 0;
}

} // namespace Corvath

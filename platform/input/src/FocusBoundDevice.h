#pragma once

#include "platform/input/Device.h"

#include <cstdint>

namespace platform::input
{

// A device that is acquired only while the program has the input focus, as DirectInput's foreground
// devices are: a loss of the focus unacquires it, and it must be acquired again afterwards.
class FocusBoundDevice : public Device
{
public:
    bool Acquire() override;
    void Unacquire() override;

protected:
    explicit FocusBoundDevice(DeviceKind kind) : Device(kind) {}

    // True while acquired; notices a loss of the focus since the acquisition and unacquires.
    bool IsAcquired();

    // Whether the device itself can be acquired now (a pad must still be attached).
    virtual bool CanAcquire() const { return true; }
    virtual void OnAcquired() {}
    virtual void OnUnacquired() {}

private:
    bool m_Acquired = false;
    uint64_t m_FocusLossesAtAcquisition = 0;
};

} // namespace platform::input

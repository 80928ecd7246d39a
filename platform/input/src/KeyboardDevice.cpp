/*
 * A keyboard that copies out the watched key states while it is acquired.
 */
#include "DeviceFactories.h"
#include "FocusBoundDevice.h"
#include "WatchedInput.h"

namespace platform::input
{

namespace
{
class KeyboardDevice final : public FocusBoundDevice
{
public:
    KeyboardDevice() : FocusBoundDevice(DeviceKind::Keyboard) {}

    bool ReadKeyboard(KeyboardState& state) override
    {
        // Pumped before the check, so that a focus loss still waiting in the queue counts for this
        // read.
        PumpWatchedEvents();
        if (!IsAcquired())
        {
            return false;
        }
        state = CurrentKeys();
        return true;
    }
};
} // namespace

std::unique_ptr<Device> OpenKeyboard()
{
    return std::make_unique<KeyboardDevice>();
}

} // namespace platform::input

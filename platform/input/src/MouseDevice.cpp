#include "DeviceFactories.h"
#include "FocusBoundDevice.h"
#include "WatchedInput.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace platform::input
{

namespace
{
int32_t CountsSince(int64_t now, int64_t before)
{
    return static_cast<int32_t>(std::clamp<int64_t>(now - before, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Relative motion, like DirectInput's exclusive mouse: the pointer is hidden and held in the window while
// the mouse is acquired.
class MouseDevice final : public FocusBoundDevice
{
public:
    MouseDevice() : FocusBoundDevice(DeviceKind::Mouse) {}
    ~MouseDevice() override { Unacquire(); }
    MouseDevice(const MouseDevice&) = delete;
    MouseDevice& operator=(const MouseDevice&) = delete;

    bool ReadMouse(MouseState& state) override
    {
        PumpWatchedEvents();
        if (!IsAcquired())
        {
            return false;
        }
        const MouseTotals now = CurrentMouse();
        state.m_X = CountsSince(now.m_X, m_Previous.m_X);
        state.m_Y = CountsSince(now.m_Y, m_Previous.m_Y);
        state.m_Z = CountsSince(now.m_Z, m_Previous.m_Z);
        state.m_Buttons = now.m_Buttons;
        m_Previous = now;
        return true;
    }

private:
    void OnAcquired() override
    {
        m_Previous = CurrentMouse();
        // Without a display that offers it, motion still arrives as the pointer moves.
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    void OnUnacquired() override { SDL_SetRelativeMouseMode(SDL_FALSE); }

    MouseTotals m_Previous;
};
} // namespace

std::unique_ptr<Device> OpenMouse()
{
    return std::make_unique<MouseDevice>();
}

} // namespace platform::input

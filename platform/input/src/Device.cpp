#include "platform/input/Device.h"

#include "DeviceFactories.h"
#include "WatchedInput.h"

#include <SDL.h>

namespace platform::input
{

namespace
{
bool StartSdlInput()
{
    // Signals keep their default meaning, as in the window layer.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whether a pad gives input is decided by the focus the devices follow, not by SDL's own idea of it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        return false;
    }
    StartWatchingEvents();
    return true;
}

bool g_Started = false;
} // namespace

bool StartInput()
{
    static const bool started = StartSdlInput();
    g_Started = started;
    return started;
}

std::vector<DeviceId> AttachedPads()
{
    std::vector<DeviceId> pads;
    if (!g_Started)
    {
        return pads;
    }
    SDL_JoystickUpdate();
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
        if (instance >= 0)
        {
            pads.push_back(DeviceId{DeviceKind::Pad, instance});
        }
    }
    return pads;
}

bool Device::ReadKeyboard(KeyboardState& /*state*/)
{
    return false;
}

bool Device::ReadMouse(MouseState& /*state*/)
{
    return false;
}

bool Device::ReadPad(PadState& /*state*/)
{
    return false;
}

std::unique_ptr<Device> OpenDevice(const DeviceId& id)
{
    if (!g_Started)
    {
        return nullptr;
    }
    switch (id.m_Kind)
    {
    case DeviceKind::Keyboard:
        return OpenKeyboard();
    case DeviceKind::Mouse:
        return OpenMouse();
    case DeviceKind::Pad:
        return OpenPad(id.m_PadInstance);
    }
    return nullptr;
}

} // namespace platform::input

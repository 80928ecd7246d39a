/*
 * Opens an attached pad by its instance id and reads its axes and buttons into a PadState. OpenPad
 * prefers SDL's controller mapping and falls back to the plain joystick, so callers get one of two
 * devices behind the same interface. Both take focus handling from FocusBoundDevice and add the
 * condition that the pad is still attached. A read checks acquisition, lets SDL update, checks
 * attachment again and only then fills the state, so a failed read leaves it untouched.
 */
#include "DeviceFactories.h"
#include "FocusBoundDevice.h"
#include "PadAxes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>

namespace platform::input
{

namespace
{
// A mapped controller's buttons in the order DirectInput numbers those of the common pads; the
// directional pad follows as buttons, since pad states carry no hat.
constexpr std::array<SDL_GameControllerButton, 21> kMappedButtons{
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

constexpr size_t kAxisCount = 6;

// SDL opens pads by device index, which can shift as pads come and go, so the index is looked up
// afresh from the lasting instance id.
std::optional<int> DeviceIndexOfInstance(int32_t instanceId)
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        if (SDL_JoystickGetDeviceInstanceID(index) == instanceId)
        {
            return index;
        }
    }
    return std::nullopt;
}

uint8_t ButtonByte(bool down)
{
    return down ? kDown : 0;
}

// The array's order is x, y, z, then the three rotations; both pad classes must fill it that way.
// A raw pad's fourth axis therefore lands on m_RotationX.
void SetAxes(PadState& state, const std::array<int32_t, kAxisCount>& axes)
{
    state.m_X = axes[0];
    state.m_Y = axes[1];
    state.m_Z = axes[2];
    state.m_RotationX = axes[3];
    state.m_RotationY = axes[4];
    state.m_RotationZ = axes[5];
}

// Read through SDL's controller mapping, so that every known pad has the same layout.
class MappedPad final : public FocusBoundDevice
{
public:
    // Takes over the open controller and closes it on destruction. The buttons are counted once,
    // here.
    explicit MappedPad(SDL_GameController* controller)
        : FocusBoundDevice(DeviceKind::Pad), m_Controller(controller), m_ButtonCount(CountButtons(controller))
    {
    }
    ~MappedPad() override { SDL_GameControllerClose(m_Controller); }
    MappedPad(const MappedPad&) = delete;
    MappedPad& operator=(const MappedPad&) = delete;

    bool ReadPad(PadState& state) override
    {
        if (!IsAcquired())
        {
            return false;
        }
        SDL_GameControllerUpdate();
        // IsAcquired follows the focus alone, so a pad pulled out is noticed here, after the
        // update. Unacquiring makes later reads fail until Acquire succeeds again.
        if (!CanAcquire())
        {
            Unacquire();
            return false;
        }
        SetAxes(state, {StickAxisValue(Axis(SDL_CONTROLLER_AXIS_LEFTX)),
                        StickAxisValue(Axis(SDL_CONTROLLER_AXIS_LEFTY)),
                        TriggerAxisValue(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)),
                        StickAxisValue(Axis(SDL_CONTROLLER_AXIS_RIGHTX)),
                        StickAxisValue(Axis(SDL_CONTROLLER_AXIS_RIGHTY)),
                        TriggerAxisValue(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT))});
        // The table covers entries 0 to 20; clearing first keeps old values in the caller's state
        // from surviving in the rest.
        state.m_Buttons = {};
        for (size_t i = 0; i < kMappedButtons.size(); ++i)
        {
            state.m_Buttons[i] =
                ButtonByte(SDL_GameControllerGetButton(m_Controller, kMappedButtons[i]) != 0);
        }
        return true;
    }

    int32_t ButtonCount() const override { return m_ButtonCount; }

private:
    // Buttons are numbered by the table, so a pad that lacks some has gaps below its last one.
    static int32_t CountButtons(SDL_GameController* controller)
    {
        int32_t count = 0;
        for (size_t i = 0; i < kMappedButtons.size(); ++i)
        {
            if (SDL_GameControllerHasButton(controller, kMappedButtons[i]))
            {
                // Keeps the highest index found plus one, not a tally. A pad whose last button is
                // DPAD_RIGHT, index 14, reports 15 even if it lacks GUIDE at index 10, which then
                // reads as up.
                count = static_cast<int32_t>(i) + 1;
            }
        }
        return count;
    }

    bool CanAcquire() const override { return SDL_GameControllerGetAttached(m_Controller) == SDL_TRUE; }
    int16_t Axis(SDL_GameControllerAxis axis) const { return SDL_GameControllerGetAxis(m_Controller, axis); }

    SDL_GameController* const m_Controller;
    const int32_t m_ButtonCount;
};

// A pad SDL has no mapping for: its first six axes and first 128 buttons as the joystick reports them.
class RawPad final : public FocusBoundDevice
{
public:
    // Takes over the open joystick. The clamps keep later loops within the state's arrays and turn
    // SDL's negative error result into 0 buttons or axes.
    explicit RawPad(SDL_Joystick* joystick)
        : FocusBoundDevice(DeviceKind::Pad), m_Joystick(joystick),
          m_ButtonCount(std::clamp(SDL_JoystickNumButtons(joystick), 0, static_cast<int>(kPadButtonCount))),
          m_AxisCount(std::clamp(SDL_JoystickNumAxes(joystick), 0, static_cast<int>(kAxisCount)))
    {
        for (int axis = 0; axis < m_AxisCount; ++axis)
        {
            Sint16 initial = 0;
            // Decided once from the axis's initial value. Treated as a stick, a trigger resting at
            // -32768 would report -1000 while untouched. Without a known initial value the axis
            // counts as centred.
            m_RestsAtMinimum[static_cast<size_t>(axis)] =
                SDL_JoystickGetAxisInitialState(m_Joystick, axis, &initial) == SDL_TRUE &&
                RestsAtMinimum(initial);
        }
    }
    ~RawPad() override { SDL_JoystickClose(m_Joystick); }
    RawPad(const RawPad&) = delete;
    RawPad& operator=(const RawPad&) = delete;

    bool ReadPad(PadState& state) override
    {
        if (!IsAcquired())
        {
            return false;
        }
        SDL_JoystickUpdate();
        if (!CanAcquire())
        {
            Unacquire();
            return false;
        }
        // Axes the joystick lacks stay 0, the same as at rest.
        std::array<int32_t, kAxisCount> axes{};
        for (int axis = 0; axis < m_AxisCount; ++axis)
        {
            const auto at = static_cast<size_t>(axis);
            const Sint16 raw = SDL_JoystickGetAxis(m_Joystick, axis);
            axes[at] = m_RestsAtMinimum[at] ? RestingAtMinimumAxisValue(raw) : StickAxisValue(raw);
        }
        SetAxes(state, axes);
        state.m_Buttons = {};
        for (int button = 0; button < m_ButtonCount; ++button)
        {
            state.m_Buttons[static_cast<size_t>(button)] =
                ButtonByte(SDL_JoystickGetButton(m_Joystick, button) != 0);
        }
        return true;
    }

    int32_t ButtonCount() const override { return m_ButtonCount; }

private:
    // Asked by Acquire before acquiring and by ReadPad after each update.
    bool CanAcquire() const override { return SDL_JoystickGetAttached(m_Joystick) == SDL_TRUE; }

    SDL_Joystick* const m_Joystick;
    const int m_ButtonCount;
    const int m_AxisCount;
    std::array<bool, kAxisCount> m_RestsAtMinimum{};
};
} // namespace

std::unique_ptr<Device> OpenPad(int32_t instanceId)
{
    const std::optional<int> index = DeviceIndexOfInstance(instanceId);
    if (!index)
    {
        return nullptr;
    }
    // If the mapped open fails, control falls through to the raw joystick below. Null is returned
    // when that cannot be opened either.
    if (SDL_IsGameController(*index))
    {
        if (SDL_GameController* const controller = SDL_GameControllerOpen(*index))
        {
            return std::make_unique<MappedPad>(controller);
        }
    }
    if (SDL_Joystick* const joystick = SDL_JoystickOpen(*index))
    {
        return std::make_unique<RawPad>(joystick);
    }
    return nullptr;
}

} // namespace platform::input

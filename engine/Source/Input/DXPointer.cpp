/*
 * Turns mouse buttons, motion and wheel into input codes and also drives the pointer block. Poll
 * stores the state and passes its motion on to the block at once; the value and active-input
 * queries then read the stored counts until the next Poll. Each motion axis is split into two
 * codes, of which at most one is nonzero.
 */
#include "Input/DXPointer.h"

#include <array>
#include <string_view>

namespace Corvath
{

namespace
{
constexpr float kButtonValue = 1000.0f;
constexpr float kWheelValueScale = 0.2f;
// The same wheel movement gives two scales: at sensitivity 1, a count of 240 moves the pointer
// block's z by 2, while GetValue returns 240 * 0.2 = 48.
constexpr float kWheelCountsPerNotch = 120.0f;
constexpr int32_t kActiveMotion = 5;

enum EMouseInput : int32_t
{
    // Codes up to this one index m_Buttons directly. The codes after it must match the positions
    // in kInputNames.
    MOUSE_BUTTON_LAST = 3,
    MOUSE_RIGHT = 4,
    MOUSE_LEFT = 5,
    MOUSE_DOWN = 6,
    MOUSE_UP = 7,
    MOUSE_WHEEL_FORWARD = 8,
    MOUSE_WHEEL_BACK = 9,
};

// Indexed by input code. Downward motion is a positive count on y, so code 6, MOUSE_DOWN, is named
// "-Y Axis".
constexpr std::array<std::string_view, 10> kInputNames{"Left",    "Right",   "Middle",  "Other",   "+X Axis",
                                                       "-X Axis", "-Y Axis", "+Y Axis", "+Z Axis", "-Z Axis"};

// The part of a count on one side of 0.
float Positive(int32_t count)
{
    return count > 0 ? static_cast<float>(count) : 0.0f;
}
float Negative(int32_t count)
{
    return count < 0 ? -static_cast<float>(count) : 0.0f;
}
} // namespace

bool CDXPointer::Poll()
{
    const bool read = m_Input.Poll(m_State);
    const float sensitivity = m_Pointer.m_Sensitivity;
    // Runs even when the read failed. If the device could not be acquired, the state was zeroed
    // and the motion passed here is 0.
    m_Pointer.Move({static_cast<float>(m_State.m_X) * sensitivity,
                    static_cast<float>(m_State.m_Y) * sensitivity,
                    static_cast<float>(m_State.m_Z) / kWheelCountsPerNotch * sensitivity});
    return read;
}

float CDXPointer::GetValue(int32_t code) const
{
    const float sensitivity = m_Pointer.m_Sensitivity;
    // With m_X at -8 and a sensitivity of 0.5, MOUSE_RIGHT gives 0 and MOUSE_LEFT gives 4. Neither
    // is ever negative for a sensitivity of 0 or more.
    switch (code)
    {
    case MOUSE_RIGHT:
        return Positive(m_State.m_X) * sensitivity;
    case MOUSE_LEFT:
        return Negative(m_State.m_X) * sensitivity;
    case MOUSE_DOWN:
        return Positive(m_State.m_Y) * sensitivity;
    case MOUSE_UP:
        return Negative(m_State.m_Y) * sensitivity;
    case MOUSE_WHEEL_FORWARD:
        return Positive(m_State.m_Z) * sensitivity * kWheelValueScale;
    case MOUSE_WHEEL_BACK:
        return Negative(m_State.m_Z) * sensitivity * kWheelValueScale;
    default:
        break;
    }
    if (code >= 0 && code <= MOUSE_BUTTON_LAST)
    {
        return (m_State.m_Buttons[static_cast<size_t>(code)] & platform::input::kDown) != 0 ? kButtonValue
                                                                                            : 0.0f;
    }
    return 0.0f;
}

int32_t CDXPointer::GetActiveInput() const
{
    for (int32_t button = 0; button <= MOUSE_BUTTON_LAST; ++button)
    {
        if ((m_State.m_Buttons[static_cast<size_t>(button)] & platform::input::kDown) != 0)
        {
            return button;
        }
    }
    // Uses raw counts, so the sensitivity does not affect detection. The test is strict: 5 counts
    // are not enough, 6 are. When several directions qualify, the first in this order wins: x,
    // then y, then the wheel.
    const std::array<std::pair<bool, EMouseInput>, 6> motions{{
        {m_State.m_X > kActiveMotion, MOUSE_RIGHT},
        {m_State.m_X < -kActiveMotion, MOUSE_LEFT},
        {m_State.m_Y > kActiveMotion, MOUSE_DOWN},
        {m_State.m_Y < -kActiveMotion, MOUSE_UP},
        {m_State.m_Z > kActiveMotion, MOUSE_WHEEL_FORWARD},
        {m_State.m_Z < -kActiveMotion, MOUSE_WHEEL_BACK},
    }};
    for (const auto& [moved, input] : motions)
    {
        if (moved)
        {
            return input;
        }
    }
    return -1;
}

std::string CDXPointer::GetInputName(int32_t code) const
{
    if (code < 0 || code >= static_cast<int32_t>(kInputNames.size()))
    {
        return {};
    }
    return std::string(kInputNames[static_cast<size_t>(code)]);
}

} // namespace Corvath

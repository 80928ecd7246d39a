/*
 * Presents a pad's buttons and axes as one range of input codes. Poll replaces the stored state,
 * and the value and active-input queries read only that state, so their answers change only when
 * Poll runs. Codes below the button count index the button array; codes from 1000 select a row of
 * the axis table, which splits each axis into two one-sided inputs.
 */
#include "Input/DXGamepad.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Corvath
{

namespace
{
constexpr int32_t kFirstAxisCode = 1000;
constexpr float kAxisValueScale = 0.001f;
// Compared with the raw axis value, before scaling: 800 corresponds to a GetValue of 0.8, so a
// stick slightly off centre is not reported as active.
constexpr int32_t kActiveDeflection = 800;

struct SAxisHalf
{
    // A pointer to member lets one table and one Deflection serve all six axes.
    int32_t platform::input::PadState::*m_Axis;
    bool m_Positive;
    std::string_view m_Name;
};

// By code from 1000. Downward is positive on y, so its positive half is named "-Y".
constexpr std::array<SAxisHalf, 12> kAxisHalves{{
    {&platform::input::PadState::m_X, true, "+X Axis"},
    {&platform::input::PadState::m_X, false, "-X Axis"},
    {&platform::input::PadState::m_Y, true, "-Y Axis"},
    {&platform::input::PadState::m_Y, false, "+Y Axis"},
    {&platform::input::PadState::m_Z, true, "-Z Axis"},
    {&platform::input::PadState::m_Z, false, "+Z Axis"},
    {&platform::input::PadState::m_RotationX, true, "+X2 Axis"},
    {&platform::input::PadState::m_RotationX, false, "-X2 Axis"},
    {&platform::input::PadState::m_RotationY, true, "+Y2 Axis"},
    {&platform::input::PadState::m_RotationY, false, "-Y2 Axis"},
    {&platform::input::PadState::m_RotationZ, true, "+Z2 Axis"},
    {&platform::input::PadState::m_RotationZ, false, "-Z2 Axis"},
}};

const SAxisHalf* AxisHalfOfCode(int32_t code)
{
    // Code 1003 gives index 3, the negative half of m_Y. A button code gives a negative index and
    // so no half.
    const int32_t index = code - kFirstAxisCode;
    if (index < 0 || index >= static_cast<int32_t>(kAxisHalves.size()))
    {
        return nullptr;
    }
    return &kAxisHalves[static_cast<size_t>(index)];
}

bool IsButtonCode(int32_t code)
{
    return code >= 0 && code < static_cast<int32_t>(platform::input::kPadButtonCount);
}

// The raw axis value on the half's side, as a magnitude; 0 on the other side.
int32_t Deflection(const platform::input::PadState& state, const SAxisHalf& half)
{
    // With a raw x of -500 the positive half gives 0 and the negative half 500, which GetValue
    // scales to 0.5. At most one half of an axis is nonzero at a time.
    const int32_t value = state.*half.m_Axis;
    return (half.m_Positive ? value > 0 : value < 0) ? std::abs(value) : 0;
}

std::string Numbered(const char* format, int32_t code)
{
    // Large enough for the longest result used here: "Input " plus 11 characters for the lowest
    // int32_t and the terminator make 18.
    char text[24];
    std::snprintf(text, sizeof text, format, code);
    return text;
}
} // namespace

bool CDXGamepad::Init()
{
    // The button count comes from the opened device, so the device has to be opened before this
    // call.
    if (!m_Input.IsOpen())
    {
        return false;
    }
    m_ButtonCount = m_Input.GetButtonCount();
    return true;
}

bool CDXGamepad::Poll()
{
    return m_Input.Poll(m_State);
}

float CDXGamepad::GetValue(int32_t code) const
{
    if (IsButtonCode(code))
    {
        return (m_State.m_Buttons[static_cast<size_t>(code)] & platform::input::kDown) != 0 ? 1.0f : 0.0f;
    }
    if (const SAxisHalf* const half = AxisHalfOfCode(code))
    {
        return static_cast<float>(Deflection(m_State, *half)) * kAxisValueScale;
    }
    return 0.0f;
}

int32_t CDXGamepad::GetActiveInput() const
{
    // Buttons are searched before the axes, so a held button wins over a deflected stick, and
    // among buttons the lowest code wins.
    for (int32_t code = 0; IsButtonCode(code); ++code)
    {
        if (GetValue(code) != 0.0f)
        {
            return code;
        }
    }
    for (size_t index = 0; index < kAxisHalves.size(); ++index)
    {
        if (Deflection(m_State, kAxisHalves[index]) > kActiveDeflection)
        {
            return kFirstAxisCode + static_cast<int32_t>(index);
        }
    }
    return -1;
}

std::string CDXGamepad::GetInputName(int32_t code) const
{
    if (IsButtonCode(code))
    {
        return Numbered("Input %d", code);
    }
    if (const SAxisHalf* const half = AxisHalfOfCode(code))
    {
        return std::string(half->m_Name);
    }
    // Reached by codes that are neither a button nor an axis half; 1012, one past the table,
    // becomes "Pad 1012".
    return Numbered("Pad %d", code);
}

} // namespace Corvath

#pragma once

#include "Input/DXInputDevice.h"
#include "Input/GamepadDevice.h"

namespace Corvath
{

// A game pad. Inputs: 0 to 127 the buttons (1.0 while down); 1000 to 1011 the positive and negative
// halves of the axes x, y, z, x rotation, y rotation and z rotation, 0 to 1 each.
class CDXGamepad final : public IGamepadDevice
{
public:
    explicit CDXGamepad(const platform::input::DeviceId& guid) : m_Input(guid) {}

    CDXInputDevice& GetInputDevice() { return m_Input; }

    // Counts the pad's buttons; false when the pad is not open.
    bool Init() override;
    bool Poll() override;
    float GetValue(int32_t code) const override;
    // The first button down; else the first axis half beyond 800.
    int32_t GetActiveInput() const override;
    std::string GetName() const override { return "Gamepad"; }
    std::string GetInputName(int32_t code) const override;
    int32_t GetButtonCount() const override { return m_ButtonCount; }

private:
    CDXInputDevice m_Input;
    platform::input::PadState m_State;
    int32_t m_ButtonCount = 0;
};

} // namespace Corvath

#pragma once

#include "Input/DXInputDevice.h"
#include "Input/KeyboardDevice.h"

namespace Corvath
{

// The system keyboard.
class CDXKeyboard final : public IKeyboardDevice
{
public:
    CDXKeyboard() = default;

    CDXInputDevice& GetInputDevice() { return m_Input; }

    bool Poll() override;
    float GetValue(int32_t code) const override;
    // The lowest code whose key is down.
    int32_t GetActiveInput() const override;
    std::string GetName() const override { return "Keyboard"; }
    std::string GetInputName(int32_t code) const override;
    // With a Shift key down, the shifted character, or else the upper-case form of the plain one.
    char GetCharacter(int32_t code) const override;

private:
    bool IsDown(int32_t code) const;

    CDXInputDevice m_Input{platform::input::kSystemKeyboard};
    platform::input::KeyboardState m_State;
};

} // namespace Corvath

#pragma once

#include "Input/DXInputDevice.h"
#include "Input/PointerDevice.h"

namespace Corvath
{

// The system mouse. Inputs: 0 to 3 the buttons (1000.0 while down); 4 and 5 motion right and left,
// 6 and 7 down and up, 8 and 9 the wheel forward and back, each in counts of the last poll times the
// sensitivity (the wheel's also times 0.2).
class CDXPointer final : public IPointerDevice
{
public:
    CDXPointer() = default;

    CDXInputDevice& GetInputDevice() { return m_Input; }

    // Also moves the pointer block by the motion read, times the sensitivity; the wheel moves z by one
    // unit per notch.
    bool Poll() override;
    float GetValue(int32_t code) const override;
    // The first button down; else the first direction that moved more than 5 counts.
    int32_t GetActiveInput() const override;
    std::string GetName() const override { return "Mouse"; }
    std::string GetInputName(int32_t code) const override;

private:
    CDXInputDevice m_Input{platform::input::kSystemMouse};
    platform::input::MouseState m_State;
};

} // namespace Corvath

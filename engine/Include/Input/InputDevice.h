#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{

// One input device, read by input code. Codes and names are those the configuration file stores and
// the binding screens show: DirectInput key codes on the keyboard, buttons and axis halves on the mouse
// and the pads.
class IInputDevice
{
public:
    virtual ~IInputDevice() = default;

    virtual bool Init() { return true; }
    // Reads the device's state; false when it cannot be read now (its inputs then read 0).
    virtual bool Poll() = 0;
    // The value of an input at the last poll; 0 for a code the device does not have.
    virtual float GetValue(int32_t code) const = 0;
    // The code of an input that is active now, or -1.
    virtual int32_t GetActiveInput() const = 0;
    virtual std::string GetName() const = 0;
    // The display name of an input; empty for a code without a name.
    virtual std::string GetInputName(int32_t code) const = 0;
    // The character a key types (Windows-1252), a control value, or 0.
    virtual char GetCharacter(int32_t /*code*/) const { return 0; }
    virtual int32_t GetButtonCount() const { return 0; }

protected:
    IInputDevice() = default;
    IInputDevice(const IInputDevice&) = default;
    IInputDevice& operator=(const IInputDevice&) = default;
};

} // namespace Corvath

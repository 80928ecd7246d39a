#pragma once

#include "Input/InputDevice.h"
#include "Input/TextDevice.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CSystem;

// The input object: it owns every input device and the text device, and polls the devices once per
// frame. Device 0 is the keyboard, 1 the mouse, 2 onward the game pads.
class IInput
{
public:
    virtual ~IInput();
    IInput(const IInput&) = delete;
    IInput& operator=(const IInput&) = delete;

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // Makes a new text device, which receives the main window's text from now on.
    virtual bool Attach(CSystem* system);
    // Deletes the text device; the window's text then goes nowhere.
    virtual void Detach();
    virtual int32_t GetDeviceCount() const = 0;
    // Null when i is outside 0 to count - 1.
    virtual IInputDevice* GetDevice(int32_t i) const = 0;
    // Scales the motion every pointer device (the mouse) reports, its position and its axis values alike.
    void SetPointerMotionScale(float scale) const;
    CTextDevice* GetTextDevice() const { return m_TextDevice.get(); }
    virtual void Poll() = 0;

protected:
    IInput() = default;

private:
    std::unique_ptr<CTextDevice> m_TextDevice;
};

// Creates the program's input object on the first call; later calls return it.
IInput* CreateInput();
// The program's input object, or null.
IInput* GetInput();
// For the shut-down: deletes the input object.
void DeleteInput();

} // namespace Corvath

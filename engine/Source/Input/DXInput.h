#pragma once

#include "Input/Input.h"

#include <memory>
#include <vector>

namespace Corvath
{

class CDXInputDevice;

// The input object over the platform's input layer.
class CDXInput final : public IInput
{
public:
    CDXInput() = default;
    ~CDXInput() override;

    // Starts the platform's input; false when it cannot start.
    bool Init() override;
    void Shutdown() override;
    // Detaches what was attached; then makes the text device and lists the keyboard, the mouse and every
    // pad attached now, and opens and initialises them in that order. False at the first device that
    // fails to open or to initialise; the devices after it stay in the list unopened and read 0.
    bool Attach(CSystem* system) override;
    // Releases and deletes every device, then the text device.
    void Detach() override;
    int32_t GetDeviceCount() const override;
    IInputDevice* GetDevice(int32_t i) const override;
    // Polls every device; one that fails is acquired again and, when that works, polled once more.
    void Poll() override;

private:
    struct SAttachedDevice
    {
        std::unique_ptr<IInputDevice> m_Device;
        CDXInputDevice* m_Input;
    };

    template <typename Device, typename... Arguments> void AddDevice(Arguments&&... arguments);

    std::vector<SAttachedDevice> m_Devices;
};

} // namespace Corvath

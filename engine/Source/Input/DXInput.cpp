/*
 * Owns the list of input devices and takes them through attaching, polling and release. Each entry
 * pairs the device, seen through its general interface, with a pointer to the platform part inside
 * it, which is used for opening, closing and acquiring. The list order set by Attach is also the
 * index order of GetDevice.
 */
#include "Input/DXInput.h"

#include "Input/DXGamepad.h"
#include "Input/DXKeyboard.h"
#include "Input/DXPointer.h"

#include "platform/input/Device.h"

namespace Corvath
{

CDXInput::~CDXInput()
{
    Shutdown();
}

bool CDXInput::Init()
{
    return platform::input::StartInput();
}

void CDXInput::Shutdown()
{
    Detach();
}

template <typename Device, typename... Arguments> void CDXInput::AddDevice(Arguments&&... arguments)
{
    auto device = std::make_unique<Device>(std::forward<Arguments>(arguments)...);
    // Taken while the concrete type is still known. It stays valid after the move, because moving
    // a unique_ptr does not move the object it owns.
    CDXInputDevice* const input = &device->GetInputDevice();
    m_Devices.push_back(SAttachedDevice{std::move(device), input});
}

bool CDXInput::Attach(CSystem* system)
{
    // Lets Attach be called again without listing devices twice.
    Detach();
    IInput::Attach(system);
    AddDevice<CDXKeyboard>();
    AddDevice<CDXPointer>();
    for (const platform::input::DeviceId& pad : platform::input::AttachedPads())
    {
        AddDevice<CDXGamepad>(pad);
    }
    for (const SAttachedDevice& attached : m_Devices)
    {
        if (!attached.m_Input->Open() || !attached.m_Device->Init())
        {
            return false;
        }
    }
    return true;
}

void CDXInput::Detach()
{
    // Closing comes before the clear, because m_Input points into the device that the clear
    // deletes.
    for (const SAttachedDevice& attached : m_Devices)
    {
        attached.m_Input->Close();
    }
    m_Devices.clear();
    IInput::Detach();
}

int32_t CDXInput::GetDeviceCount() const
{
    return static_cast<int32_t>(m_Devices.size());
}

IInputDevice* CDXInput::GetDevice(int32_t i) const
{
    if (i < 0 || i >= GetDeviceCount())
    {
        return nullptr;
    }
    return m_Devices[static_cast<size_t>(i)].m_Device.get();
}

void CDXInput::Poll()
{
    for (const SAttachedDevice& attached : m_Devices)
    {
        if (!attached.m_Device->Poll() && attached.m_Input->Acquire())
        {
            attached.m_Device->Poll();
        }
    }
}

} // namespace Corvath

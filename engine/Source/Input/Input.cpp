/*
 * Holds the one input object of the program and connects its text device to the system's text
 * events. CreateInput makes the object on the first call and returns the same one until
 * DeleteInput; before that, GetInput gives null.
 */
#include "Input/Input.h"

#include "Input/DXInput.h"
#include "Input/PointerDevice.h"
#include "System/TextEventSink.h"

namespace Corvath
{

namespace
{
IInput* g_Input = nullptr;
} // namespace

IInput::~IInput()
{
    IInput::Detach();
}

bool IInput::Attach(CSystem* /*system*/)
{
    IInput::Detach();
    m_TextDevice = std::make_unique<CTextDevice>();
    SetTextEventSink(m_TextDevice.get());
    return true;
}

void IInput::Detach()
{
    // The sink is cleared only if it is still this device, so another object's sink survives.
    if (m_TextDevice && GetTextEventSink() == m_TextDevice.get())
    {
        SetTextEventSink(nullptr);
    }
    m_TextDevice.reset();
}

void IInput::SetPointerMotionScale(const float scale) const
{
    for (int32_t i = 0; i < GetDeviceCount(); ++i)
    {
        if (auto* const pointer = dynamic_cast<IPointerDevice*>(GetDevice(i)))
        {
            pointer->SetSensitivity(scale);
        }
    }
}

IInput* CreateInput()
{
    if (g_Input == nullptr)
    {
        g_Input = new CDXInput();
    }
    return g_Input;
}

IInput* GetInput()
{
    return g_Input;
}

void DeleteInput()
{
    delete g_Input;
    g_Input = nullptr;
}

} // namespace Corvath

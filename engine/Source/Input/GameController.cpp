/*
 * Maps the inputs of several devices onto game controls and exchanges their state through packets.
 * Update reads the bound inputs into each control's value, then derives press counts and repeat
 * firings from the step between previous and current value. Bindings name a device by its position
 * in the list that AddDevice builds, so the order of those calls matters. An incoming state is
 * parsed and checked in full before it is applied to the controls.
 */
#include "Input/GameController.h"

#include "ControlState.h"

#include "Input/InputDevice.h"
#include "Network/NetPacket.h"

#include <algorithm>
#include <limits>
#include <span>

namespace Corvath
{

namespace
{
constexpr int32_t kCodesPerDevice = 1024;

bool IsPressed(float value)
{
    return value >= kPressThreshold;
}

// Counts short presses in a row; a press counts when it is released within the window. With a
// window of 0.3, a press at 1.0 released at 1.1 gives 1, and another from 1.2 to 1.25 gives 2. A
// press at 2.0 comes more than 0.3 after the last release and starts again from 0.
void UpdateMultiPress(SGameControl& control, float now)
{
    const bool pressed = IsPressed(control.m_Value);
    const bool wasPressed = IsPressed(control.m_PreviousValue);
    if (pressed && !wasPressed)
    {
        if (now > control.m_LastEdgeTime + control.m_MultiPressWindow)
        {
            control.m_MultiPressCount = 0;
        }
        control.m_LastEdgeTime = now;
    }
    else if (!pressed && wasPressed)
    {
        // A press held for the whole window or longer adds nothing, but it does not clear the
        // count either.
        if (control.m_LastEdgeTime + control.m_MultiPressWindow > now)
        {
            ++control.m_MultiPressCount;
        }
        control.m_LastEdgeTime = now;
    }
}

// The cadence is kept from the press: a long frame is caught up one firing per update.
void UpdateRepeat(SGameControl& control, float now)
{
    if (!IsPressed(control.m_Value))
    {
        control.m_Repeating = false;
        control.m_Triggered = false;
        control.m_LastTriggerTime = 0.0f;
        control.m_TriggerCount = 0;
        return;
    }
    // First update of a press: it fires at once and starts the clock for the repeat delay.
    if (!IsPressed(control.m_PreviousValue))
    {
        control.m_Repeating = false;
        control.m_Triggered = true;
        control.m_LastTriggerTime = now;
        control.m_TriggerCount = 1;
        return;
    }
    const float interval = control.m_Repeating ? control.m_RepeatInterval : control.m_RepeatDelay;
    // The first repeat waits for the delay, later ones for the interval. With a delay of 0.5 and
    // an interval of 0.1, a press at 1.0 fires again after 1.5 and then after 1.6.
    control.m_Triggered = now > control.m_LastTriggerTime + interval;
    if (control.m_Triggered)
    {
        control.m_Repeating = true;
        // Adds the interval rather than storing now. If the update after 1.5 comes only at 1.75,
        // the stored time is 1.5, so the next update already fires for 1.6.
        control.m_LastTriggerTime += interval;
        ++control.m_TriggerCount;
    }
}
} // namespace

// Codes of 1024 and above carry over into later devices: device 0 with code 2053 becomes device 2
// with code 5. Negative numbers give no binding.
std::optional<SBinding> MakeBinding(int32_t device, int32_t code)
{
    if (device < 0 || code < 0)
    {
        return std::nullopt;
    }
    const int32_t laterDevices = code / kCodesPerDevice;
    // Compared by subtraction, because the sum itself could overflow.
    if (device > std::numeric_limits<int32_t>::max() - laterDevices)
    {
        return std::nullopt;
    }
    return SBinding{device + laterDevices, code % kCodesPerDevice};
}

void CGameController::SetControlCount(uint32_t count)
{
    // Shrinking drops the last controls together with their bindings. Growing may move the
    // storage, so pointers from GetControl must not be kept across this call.
    m_Controls.resize(count);
}

void CGameController::AddDevice(IInputDevice* device)
{
    // Adding the same device twice has no effect. New devices go to the end, so indices in
    // existing bindings stay right. Only the pointer is stored, so the device must outlive its use
    // here.
    if (std::find(m_Devices.begin(), m_Devices.end(), device) == m_Devices.end())
    {
        m_Devices.push_back(device);
    }
}

IInputDevice* CGameController::GetDevice(uint32_t i) const
{
    return i < m_Devices.size() ? m_Devices[i] : nullptr;
}

SGameControl* CGameController::GetControl(uint32_t i)
{
    return i < m_Controls.size() ? &m_Controls[i] : nullptr;
}

const SGameControl* CGameController::GetControl(uint32_t i) const
{
    return i < m_Controls.size() ? &m_Controls[i] : nullptr;
}

void CGameController::ClearBindings(uint32_t i)
{
    if (SGameControl* const control = GetControl(i))
    {
        control->m_Bindings.clear();
    }
}

void CGameController::AddBinding(uint32_t i, int32_t device, int32_t code)
{
    // A pair with kUnboundInput on one side, and nothing lower on the other, is stored as given,
    // without the carry that MakeBinding does.
    const bool unbound = (device == kUnboundInput && code >= kUnboundInput) ||
                         (code == kUnboundInput && device >= kUnboundInput);
    const std::optional<SBinding> binding = unbound ? SBinding{device, code} : MakeBinding(device, code);
    SGameControl* const control = GetControl(i);
    if (binding && control != nullptr)
    {
        control->m_Bindings.push_back(*binding);
    }
}

void CGameController::SetBinding(uint32_t i, int32_t device, int32_t code)
{
    // The old bindings go first, so a pair that AddBinding refuses leaves the control with none.
    ClearBindings(i);
    AddBinding(i, device, code);
}

void CGameController::RemoveBinding(uint32_t i, int32_t device, int32_t code)
{
    SGameControl* const control = GetControl(i);
    if (control == nullptr)
    {
        return;
    }
    std::vector<SBinding>& bindings = control->m_Bindings;
    // Compares with the stored form, after any carry: a pair added as device 0, code 1029 is found
    // as device 1, code 5. Only the first match is erased.
    const auto found = std::find(bindings.begin(), bindings.end(), SBinding{device, code});
    if (found != bindings.end())
    {
        bindings.erase(found);
    }
}

bool CGameController::BindActiveInput(uint32_t i, int32_t mode)
{
    // False is kept for "no input is active yet", so an index without a control also returns true.
    if (i >= m_Controls.size())
    {
        return true;
    }
    int32_t activeDevice = -1;
    int32_t activeCode = -1;
    // The loop does not stop at the first hit: when several devices have an active input, the last
    // one in the list wins.
    for (size_t device = 0; device < m_Devices.size(); ++device)
    {
        const int32_t code = m_Devices[device]->GetActiveInput();
        if (code != -1)
        {
            activeDevice = static_cast<int32_t>(device);
            activeCode = code;
        }
    }
    if (activeDevice == -1)
    {
        return false;
    }
    switch (mode)
    {
    case BIND_REPLACE:
        SetBinding(i, activeDevice, activeCode);
        break;
    case BIND_ADD:
        AddBinding(i, activeDevice, activeCode);
        break;
    case BIND_REMOVE:
        RemoveBinding(i, activeDevice, activeCode);
        break;
    // An unknown mode changes no binding, yet the call still returns true once an input is active.
    default:
        break;
    }
    return true;
}

float CGameController::GetValue(uint32_t i) const
{
    const SGameControl* const control = GetControl(i);
    return control != nullptr ? control->m_Value : 0.0f;
}

float CGameController::GetPreviousValue(uint32_t i) const
{
    const SGameControl* const control = GetControl(i);
    return control != nullptr ? control->m_PreviousValue : 0.0f;
}

float CGameController::GetChange(uint32_t i) const
{
    const SGameControl* const control = GetControl(i);
    return control != nullptr ? control->m_Value - control->m_PreviousValue : 0.0f;
}

// Gives 1 on the update where the value reaches kPressThreshold, -1 on the one where it falls
// below, and 0 while it stays on either side.
float CGameController::GetTransition(uint32_t i) const
{
    const SGameControl* const control = GetControl(i);
    if (control == nullptr)
    {
        return 0.0f;
    }
    const bool pressed = IsPressed(control->m_Value);
    const bool wasPressed = IsPressed(control->m_PreviousValue);
    if (pressed && !wasPressed)
    {
        return 1.0f;
    }
    if (!pressed && wasPressed)
    {
        return -1.0f;
    }
    return 0.0f;
}

float CGameController::IsControlTriggered(uint32_t i) const
{
    const SGameControl* const control = GetControl(i);
    return control != nullptr && control->m_Triggered ? 1.0f : 0.0f;
}

// ReadBinding indexes the device list without a check, so this test must come first. It skips
// bindings with a negative half and those that name a device not in the list.
bool CGameController::IsReadable(const SBinding& binding) const
{
    return binding.m_Device >= 0 && static_cast<size_t>(binding.m_Device) < m_Devices.size() &&
           binding.m_Code >= 0;
}

float CGameController::ReadBinding(const SBinding& binding) const
{
    return m_Devices[static_cast<size_t>(binding.m_Device)]->GetValue(binding.m_Code);
}

bool CGameController::Update(float now, float /*elapsed*/)
{
    for (SGameControl& control : m_Controls)
    {
        // Bindings combine by their maximum, and a negative input never lowers a control below 0.
        float value = 0.0f;
        for (const SBinding& binding : control.m_Bindings)
        {
            if (IsReadable(binding))
            {
                value = std::max(value, ReadBinding(binding));
            }
        }
        // The old value must be saved before the new one is stored, since both helpers below
        // detect a press or release by comparing the two.
        control.m_PreviousValue = control.m_Value;
        control.m_Value = value;
        UpdateMultiPress(control, now);
        UpdateRepeat(control, now);
    }
    return true;
}

// Writes a count byte, a 32-bit mask and then the records. The result is the number of controls
// covered, not of records sent: with 10 controls of which 2 are active, it returns 10 and the mask
// has 2 bits set.
uint32_t CGameController::WriteState(NetPacket& packet, bool force) const
{
    const auto count = std::min<uint32_t>(GetControlCount(), kMaxSerializedControls);
    const std::span<const SGameControl> controls(m_Controls.data(), count);
    const uint32_t mask = MaskOfControlsToSend(controls, force);
    packet.WriteUint8(static_cast<uint8_t>(count));
    packet.WriteUint32(mask);
    WriteMaskedRecords(packet, controls, mask);
    return count;
}

// Fills only the given state and leaves the controls alone, so a refusal halfway through has no
// effect on them. The cursor may have moved by then; ReadState puts it back.
bool CGameController::ParseState(NetPacket& packet, SControllerState& state)
{
    uint32_t mask = 0;
    if (!packet.ReadUint8(state.m_Count) || !packet.ReadUint32(mask))
    {
        LogRefusedState("the packet ends inside its header");
        return false;
    }
    if (state.m_Count > kMaxSerializedControls)
    {
        LogRefusedState("it has more than 32 controls");
        return false;
    }
    // A count of 3 gives 0b111. A count of 32 needs its own case, because shifting a 32-bit value
    // by 32 is undefined.
    const uint32_t controlsBelowCount = state.m_Count == 32 ? ~0u : (1u << state.m_Count) - 1;
    if ((mask & ~controlsBelowCount) != 0)
    {
        LogRefusedState("its mask names controls beyond its count");
        return false;
    }
    return ReadMaskedRecords(packet, mask, state.m_Controls);
}

void CGameController::ApplyState(const SControllerState& state)
{
    // Grows the list when needed but never shrinks it. Controls past the state's count keep both
    // their current and previous values.
    if (m_Controls.size() < state.m_Count)
    {
        SetControlCount(state.m_Count);
    }
    ApplyMaskedRecords(std::span<SGameControl>(m_Controls.data(), state.m_Count), state.m_Controls);
}

bool CGameController::ReadState(NetPacket& packet)
{
    // Kept so that a refused state leaves the packet's cursor where the caller had it.
    const size_t start = packet.GetCursor();
    SControllerState state;
    if (!ParseState(packet, state))
    {
        packet.SetCursor(start);
        return false;
    }
    ApplyState(state);
    return true;
}

} // namespace Corvath

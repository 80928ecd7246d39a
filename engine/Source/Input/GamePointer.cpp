/*
 * Moves a pointer for a game controller and carries its state over the network. Each Update either
 * copies the block of the attached pointer device or builds a movement from the direction
 * bindings, then adds that movement to the drag travel of the held controls. The setters also
 * write to the device when there is one, because the next Update copies the device's block over
 * this one. WriteState and ReadState share one layout: the controller's state, a direction mask
 * with its records, a flag byte, and two floats for each flag that is set.
 */
#include "Input/GamePointer.h"

#include "ControlState.h"

#include "Input/PointerDevice.h"
#include "Network/NetPacket.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace Corvath
{

namespace
{
constexpr int32_t kMouseDevice = 1;
// At sensitivity 1 a fully pressed key moves the pointer at most 300 / 60 = 5 pixels in one
// update.
constexpr float kPixelsPerSecond = 300.0f;
// A key moves the pointer by its speed times the frame time, and a tap counts for at least one frame: on a
// slow frame one tap would carry the pointer past a whole button, and no tap could stop on a small one.
// Keys move it as far as at 60 frames a second at most; the mouse, which reports distances, is not held back.
constexpr float kLongestKeyStep = 1.0f / 60.0f;
// The travel has to exceed this: a sum of exactly 3 is not a drag yet.
constexpr float kDragTravel = 3.0f;

// The pointer part of a state: a pair of floats per flag, in this order.
constexpr uint8_t kDirectionBits = (1u << CGamePointer::kDirectionCount) - 1;
enum EPointerFlag : uint8_t
{
    POINTER_X = 0x02,
    POINTER_Y = 0x04,
    POINTER_Z = 0x08,
    POINTER_NORMALIZED_X = 0x10,
    POINTER_NORMALIZED_Y = 0x20,
    POINTER_NORMALIZED_Z = 0x40,
};
// The six flags together. Bits 0 and 7 belong to no pair, so a byte that sets either one is
// refused.
constexpr uint8_t kPointerFlagBits = 0x7E;
constexpr size_t kPairSize = 8;

// A value and the delta that belongs to it: position and delta, normalized and normalizedDelta.
struct SPairMembers
{
    EPointerFlag m_Flag;
    Vector3 SPointerBlock::*m_Value;
    // Compared with the value to decide whether a pair is sent; it is not sent itself.
    Vector3 SPointerBlock::*m_Previous;
    Vector3 SPointerBlock::*m_Delta;
    float Vector3::*m_Axis;
};

// The order here is the order of the floats in the packet for both writer and reader, and
// SPointerState::m_Pairs uses the same indices. Moving an entry changes the packet format.
constexpr SPairMembers kPairs[] = {
    {POINTER_X, &SPointerBlock::m_Position, &SPointerBlock::m_PreviousPosition, &SPointerBlock::m_Delta,
     &Vector3::x},
    {POINTER_Y, &SPointerBlock::m_Position, &SPointerBlock::m_PreviousPosition, &SPointerBlock::m_Delta,
     &Vector3::y},
    {POINTER_Z, &SPointerBlock::m_Position, &SPointerBlock::m_PreviousPosition, &SPointerBlock::m_Delta,
     &Vector3::z},
    {POINTER_NORMALIZED_X, &SPointerBlock::m_Normalized, &SPointerBlock::m_PreviousNormalized,
     &SPointerBlock::m_NormalizedDelta, &Vector3::x},
    {POINTER_NORMALIZED_Y, &SPointerBlock::m_Normalized, &SPointerBlock::m_PreviousNormalized,
     &SPointerBlock::m_NormalizedDelta, &Vector3::y},
    {POINTER_NORMALIZED_Z, &SPointerBlock::m_Normalized, &SPointerBlock::m_PreviousNormalized,
     &SPointerBlock::m_NormalizedDelta, &Vector3::z},
};

// Picks the vector first and then its axis: the POINTER_NORMALIZED_Y entry with m_Value leads to
// block.m_Normalized.y.
float& Member(SPointerBlock& block, Vector3 SPointerBlock::*vector, float Vector3::*axis)
{
    return block.*vector.*axis;
}
float Member(const SPointerBlock& block, Vector3 SPointerBlock::*vector, float Vector3::*axis)
{
    return block.*vector.*axis;
}

struct SReceivedPair
{
    float m_Value = 0.0f;
    float m_Delta = 0.0f;
};

// What follows a controller's state in a pointer's.
struct SPointerState
{
    SMaskedRecords m_Directions;
    uint8_t m_Flags = 0;
    std::array<SReceivedPair, std::size(kPairs)> m_Pairs{};
};

// Writes to the given state alone, so a refusal halfway leaves the pointer as it was. On failure
// the cursor stays where reading stopped, and ReadState puts it back. Each mask is checked before
// the data it announces is read.
bool ParsePointerState(NetPacket& packet, SPointerState& state)
{
    uint8_t directionMask = 0;
    if (!packet.ReadUint8(directionMask))
    {
        LogRefusedState("the packet ends before its pointer part");
        return false;
    }
    if ((directionMask & ~kDirectionBits) != 0)
    {
        LogRefusedState("its pointer mask names more than six directions");
        return false;
    }
    if (!ReadMaskedRecords(packet, directionMask, state.m_Directions))
    {
        return false;
    }
    if (!packet.ReadUint8(state.m_Flags))
    {
        LogRefusedState("the packet ends before its pointer flags");
        return false;
    }
    if ((state.m_Flags & ~kPointerFlagBits) != 0)
    {
        LogRefusedState("its pointer flags have bits that mean nothing");
        return false;
    }
    // The size of all announced pairs is checked before the first is read: flags 0x12 name two
    // pairs, so 16 bytes must remain.
    if (packet.GetRemaining() < static_cast<size_t>(std::popcount(state.m_Flags)) * kPairSize)
    {
        LogRefusedState("its pointer values run past the end of the packet");
        return false;
    }
    for (size_t i = 0; i < std::size(kPairs); ++i)
    {
        if ((state.m_Flags & kPairs[i].m_Flag) != 0 &&
            !(packet.ReadFloat(state.m_Pairs[i].m_Value) && packet.ReadFloat(state.m_Pairs[i].m_Delta)))
        {
            return false;
        }
    }
    return true;
}

// Bindings with a device and a code; each one counts the pointer's travel again.
size_t TrackedBindingCount(const SGameControl& control)
{
    return static_cast<size_t>(std::count_if(control.m_Bindings.begin(), control.m_Bindings.end(),
                                             [](const SBinding& binding)
                                             { return binding.m_Device >= 0 && binding.m_Code >= 0; }));
}
} // namespace

void CGamePointer::ClearAllBindings()
{
    for (SGameControl& direction : m_Directions)
    {
        direction.m_Bindings.clear();
    }
}

void CGamePointer::ClearBinding(uint32_t i)
{
    if (SGameControl* const direction = GetDirectionControl(i))
    {
        direction->m_Bindings.clear();
    }
}

// Replaces what the direction had with one mouse binding. The clearing comes first and is not
// undone, so a code that MakeBinding turns down leaves the direction without bindings.
void CGamePointer::SetBinding(uint32_t i, int32_t code)
{
    ClearBinding(i);
    AddBinding(i, kMouseDevice, code);
}

// Does nothing when the direction index is out of range or MakeBinding gives no binding; otherwise
// it adds to the bindings already there.
void CGamePointer::AddBinding(uint32_t i, int32_t device, int32_t code)
{
    const std::optional<SBinding> binding = MakeBinding(device, code);
    SGameControl* const direction = GetDirectionControl(i);
    if (binding && direction != nullptr)
    {
        direction->m_Bindings.push_back(*binding);
    }
}

SGameControl* CGamePointer::GetDirectionControl(uint32_t i)
{
    return i < kDirectionCount ? &m_Directions[i] : nullptr;
}

const SGameControl* CGamePointer::GetDirectionControl(uint32_t i) const
{
    return i < kDirectionCount ? &m_Directions[i] : nullptr;
}

// Without a device the block does its own mapping. With one, the device has to be moved too, or
// the next CopyDevicePointer would bring the old position back.
void CGamePointer::ResetPixelPosition(const Vector3& p)
{
    if (m_PointerDevice == nullptr)
    {
        m_Pointer.ResetPixelPosition(p);
        return;
    }
    m_Pointer.m_Position = p;
    m_Pointer.m_PreviousPosition = p;
    m_PointerDevice->ResetPixelPosition(p);
    // Read back only after the device has been reset, since it is the device that maps the pixels
    // to normalized units.
    m_Pointer.m_Normalized = m_PointerDevice->GetPointer().m_Normalized;
}

// Leaves the previous values alone, so the jump still shows as a difference between value and
// previous value; ResetNormalizedPosition moves both and hides it.
void CGamePointer::SetNormalizedPosition(const Vector3& n)
{
    if (m_PointerDevice == nullptr)
    {
        m_Pointer.SetNormalizedPosition(n);
        return;
    }
    m_Pointer.m_Normalized = n;
    m_PointerDevice->SetNormalizedPosition(n);
    m_Pointer.m_Position = m_PointerDevice->GetPointer().m_Position;
}

void CGamePointer::ResetNormalizedPosition(const Vector3& n)
{
    if (m_PointerDevice == nullptr)
    {
        m_Pointer.ResetNormalizedPosition(n);
        return;
    }
    m_Pointer.m_Normalized = n;
    m_Pointer.m_PreviousNormalized = n;
    m_PointerDevice->ResetNormalizedPosition(n);
    m_Pointer.m_Position = m_PointerDevice->GetPointer().m_Position;
    m_Pointer.m_PreviousPosition = m_PointerDevice->GetPointer().m_PreviousPosition;
}

// Set in both blocks, so the pointer is held whether the device or this controller moves it.
void CGamePointer::EnableClamp()
{
    m_Pointer.m_Clamped = true;
    if (m_PointerDevice != nullptr)
    {
        m_PointerDevice->EnableClamp();
    }
}

// The maximum comes before the minimum in the parameters, here and in the device's method.
void CGamePointer::SetBounds(const Vector3& maximum, const Vector3& minimum)
{
    m_Pointer.m_Maximum = maximum;
    m_Pointer.m_Minimum = minimum;
    if (m_PointerDevice != nullptr)
    {
        m_PointerDevice->SetBounds(maximum, minimum);
    }
}

bool CGamePointer::Update(float now, float elapsed)
{
    CGameController::Update(now, elapsed);
    if (m_PointerDevice != nullptr)
    {
        CopyDevicePointer();
    }
    else
    {
        UpdateWithoutDevice(elapsed);
    }
    // Has to follow both branches, because it reads the m_Delta they have just set.
    TrackDrags();
    m_Changed = false;
    return true;
}

// Takes the motion and position fields only; sensitivity, clamp flag and bounds stay this
// controller's own.
void CGamePointer::CopyDevicePointer()
{
    const SPointerBlock& device = m_PointerDevice->GetPointer();
    m_Pointer.m_Position = device.m_Position;
    m_Pointer.m_PreviousPosition = device.m_PreviousPosition;
    m_Pointer.m_Delta = device.m_Delta;
    m_Pointer.m_Normalized = device.m_Normalized;
    m_Pointer.m_PreviousNormalized = device.m_PreviousNormalized;
    m_Pointer.m_NormalizedDelta = device.m_NormalizedDelta;
}

// Mouse motion on the first four directions goes straight into the delta, while other readings
// become direction values that are scaled by time afterwards. A direction driven by the mouse
// alone therefore keeps the value 0.
void CGamePointer::UpdateWithoutDevice(float elapsed)
{
    const float sensitivity = m_Pointer.m_Sensitivity;
    Vector3 delta;
    for (uint32_t i = 0; i < kDirectionCount; ++i)
    {
        SGameControl& direction = m_Directions[i];
        float value = 0.0f;
        for (const SBinding& binding : direction.m_Bindings)
        {
            if (!IsReadable(binding))
            {
                continue;
            }
            const float read = ReadBinding(binding);
            // Mouse motion is already a distance: it moves the pointer as it is, whatever the frame time.
            if (binding.m_Device == kMouseDevice && i <= POINTER_RIGHT)
            {
                const float motion = read * sensitivity;
                // Relies on the order of the directions: up and down come first, then left and
                // right. Up and left count as negative, so y grows downwards.
                float& axis = i <= POINTER_DOWN ? delta.y : delta.x;
                axis += (i == POINTER_UP || i == POINTER_LEFT) ? -motion : motion;
            }
            else
            {
                // The strongest reading wins instead of the sum, so two keys held for one
                // direction move the pointer no faster than one. Starting from 0 also drops
                // negative readings.
                value = std::max(value, read);
            }
        }
        // The old value is saved before it is overwritten; the two are what tells a press or
        // release from a held direction.
        direction.m_PreviousValue = direction.m_Value;
        direction.m_Value = value;
    }
    // With sensitivity 2 and a frame of 0.1 s, the time is cut to 1/60 s and the speed is 2 * 300
    // / 60 = 10 pixels for this update.
    const float speed = sensitivity * std::min(elapsed, kLongestKeyStep) * kPixelsPerSecond;
    // Opposite directions cancel out: with both held at 1.0 the difference is 0.
    delta.y += (m_Directions[POINTER_DOWN].m_Value - m_Directions[POINTER_UP].m_Value) * speed;
    delta.x += (m_Directions[POINTER_RIGHT].m_Value - m_Directions[POINTER_LEFT].m_Value) * speed;
    // Depth takes the plain difference, without sensitivity or frame time: a full raise adds 1 per
    // update.
    delta.z += m_Directions[POINTER_RAISE_Z].m_Value - m_Directions[POINTER_LOWER_Z].m_Value;
    m_Pointer.Move(delta);
}

// Travel is counted once per tracked binding, so a button with two bindings gathers it twice as fast.
void CGamePointer::TrackDrags()
{
    // The sum of both axes, not the straight distance: a step of 2 across and 2 down counts as 4
    // and is a drag at once for a control with one binding.
    const float travel = std::fabs(m_Pointer.m_Delta.y) + std::fabs(m_Pointer.m_Delta.x);
    for (SGameControl& control : m_Controls)
    {
        const size_t bindings = TrackedBindingCount(control);
        if (bindings == 0)
        {
            continue;
        }
        if (control.m_Value != 0.0f)
        {
            control.m_Travel += travel * static_cast<float>(bindings);
            if (control.m_Travel > kDragTravel)
            {
                control.m_Dragged = true;
            }
        }
        else if (control.m_PreviousValue == 0.0f)
        {
            // Cleared only when the control was up in the previous update too. In the update of
            // the release itself the drag flag still stands, so a release can be told apart as the
            // end of a drag or of a click.
            control.m_Travel = 0.0f;
            control.m_Dragged = false;
        }
    }
}

// Writes the parts in the order ParsePointerState reads them. The result is the base class's count
// alone; directions and pointer pairs are not included in it.
uint32_t CGamePointer::WriteState(NetPacket& packet, bool force) const
{
    const uint32_t count = CGameController::WriteState(packet, force);
    const uint32_t directionMask = MaskOfControlsToSend(m_Directions, force);
    packet.WriteUint8(static_cast<uint8_t>(directionMask));
    WriteMaskedRecords(packet, m_Directions, directionMask);

    uint8_t flags = 0;
    for (const SPairMembers& pair : kPairs)
    {
        // An exact comparison, so the smallest movement is sent. While m_Changed is set every pair
        // goes out, moved or not; Update clears it, and this const method does not.
        if (force || m_Changed ||
            Member(m_Pointer, pair.m_Value, pair.m_Axis) != Member(m_Pointer, pair.m_Previous, pair.m_Axis))
        {
            flags |= pair.m_Flag;
        }
    }
    packet.WriteUint8(flags);
    for (const SPairMembers& pair : kPairs)
    {
        if ((flags & pair.m_Flag) != 0)
        {
            packet.WriteFloat(Member(m_Pointer, pair.m_Value, pair.m_Axis));
            packet.WriteFloat(Member(m_Pointer, pair.m_Delta, pair.m_Axis));
        }
    }
    return count;
}

// Both parts are parsed into local states before anything is applied. If either is refused, the
// cursor returns to where it was and no half-read state reaches the pointer.
bool CGamePointer::ReadState(NetPacket& packet)
{
    const size_t start = packet.GetCursor();
    SControllerState controller;
    SPointerState pointer;
    if (!ParseState(packet, controller) || !ParsePointerState(packet, pointer))
    {
        packet.SetCursor(start);
        return false;
    }
    ApplyState(controller);
    // Saved before the new values arrive, so that the previous fields hold the last known
    // position, as they do after a local move.
    m_Pointer.m_PreviousPosition = m_Pointer.m_Position;
    m_Pointer.m_PreviousNormalized = m_Pointer.m_Normalized;
    ApplyMaskedRecords(m_Directions, pointer.m_Directions);
    for (size_t i = 0; i < std::size(kPairs); ++i)
    {
        const SPairMembers& pair = kPairs[i];
        if ((pointer.m_Flags & pair.m_Flag) != 0)
        {
            Member(m_Pointer, pair.m_Value, pair.m_Axis) = pointer.m_Pairs[i].m_Value;
            Member(m_Pointer, pair.m_Delta, pair.m_Axis) = pointer.m_Pairs[i].m_Delta;
        }
        else
        {
            // A pair that was not sent did not move: its value stays, but the delta of an earlier
            // packet must not count again.
            Member(m_Pointer, pair.m_Delta, pair.m_Axis) = 0.0f;
        }
    }
    return true;
}

} // namespace Corvath

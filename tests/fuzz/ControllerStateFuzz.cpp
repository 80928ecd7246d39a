// Any bytes as a controller state or a pointer state from a peer. The first byte chooses the receiver:
// bit 0 a pointer, bits 1 to 5 the controls it has before. A refused state must change nothing, an
// accepted one must stay inside the packet, and what the receiver then writes must read back the same.

#include "FuzzMemoryBound.h"
#include "Input/GamePointer.h"
#include "Network/NetPacket.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using namespace Corvath;

// Aborting turns a broken rule into a crash, which makes libFuzzer report the input and keep it.
void Fail(const char* what)
{
    std::fprintf(stderr, "controller_state_fuzz: %s\n", what);
    std::abort();
}

// Everything a state can change, as bits, so that NaNs compare too.
std::vector<uint32_t> Snapshot(const CGameController& controller, const CGamePointer* pointer)
{
    // The control count goes in first, so a changed count shows even if no control value differs.
    std::vector<uint32_t> bits{controller.GetControlCount()};
    const auto addControl = [&bits](const SGameControl& control)
    {
        // Raw bits also tell 0.0 from -0.0, which compare equal as floats.
        bits.insert(bits.end(), {std::bit_cast<uint32_t>(control.m_Value),
                                 std::bit_cast<uint32_t>(control.m_PreviousValue),
                                 static_cast<uint32_t>(control.m_TriggerCount),
                                 static_cast<uint32_t>(control.m_MultiPressCount),
                                 std::bit_cast<uint32_t>(control.m_Travel), uint32_t{control.m_Repeating},
                                 uint32_t{control.m_Triggered}, uint32_t{control.m_Dragged}});
    };
    for (uint32_t i = 0; i < controller.GetControlCount(); ++i)
    {
        addControl(*controller.GetControl(i));
    }
    // For a plain controller the caller passes null, and the snapshot ends with the ordinary
    // controls.
    if (pointer != nullptr)
    {
        for (uint32_t i = 0; i < CGamePointer::kDirectionCount; ++i)
        {
            addControl(*pointer->GetDirectionControl(i));
        }
        const SPointerBlock& block = pointer->GetPointer();
        for (const Vector3* vector :
             {&block.m_Position, &block.m_PreviousPosition, &block.m_Delta, &block.m_Normalized,
              &block.m_PreviousNormalized, &block.m_NormalizedDelta})
        {
            bits.insert(bits.end(), {std::bit_cast<uint32_t>(vector->x), std::bit_cast<uint32_t>(vector->y),
                                     std::bit_cast<uint32_t>(vector->z)});
        }
    }
    return bits;
}

std::unique_ptr<CGameController> MakeReceiver(bool isPointer, uint32_t controls)
{
    std::unique_ptr<CGameController> receiver;
    if (isPointer)
    {
        receiver = std::make_unique<CGamePointer>();
    }
    else
    {
        receiver = std::make_unique<CGameController>();
    }
    // The count is set through the base class, so both kinds of receiver start from the same
    // number of controls.
    receiver->SetControlCount(controls);
    return receiver;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared before the receivers and packets so that it is destroyed last; its destructor
    // checks the heap peak on each return path below.
    const FuzzMemoryBound memory(size);
    if (size == 0 || size > 4096)
    {
        return 0;
    }
    const bool isPointer = (data[0] & 1) != 0;
    // Five bits give 0 to 31 controls. For example 0x29 is 101001 in binary: bit 0 asks for a
    // pointer, and 0x29 >> 1 is 20 controls. The top two bits have no effect.
    const uint32_t controlsBefore = (data[0] >> 1) & 0x1F;
    std::unique_ptr<CGameController> receiver = MakeReceiver(isPointer, controlsBefore);
    // The downcast holds because MakeReceiver was given the same flag and made a CGamePointer
    // exactly when it is set.
    const auto* const pointer = isPointer ? static_cast<const CGamePointer*>(receiver.get()) : nullptr;
    if (SGameControl* const first = receiver->GetControl(0))
    {
        // A nonzero value makes it visible if a refused read has cleared the first control.
        first->m_Value = 0.5f;
    }

    // Must be taken after the value above is set and before ReadState, or the comparison for a
    // refused state would be against the wrong moment.
    const std::vector<uint32_t> before = Snapshot(*receiver, pointer);
    // The size check above keeps this range valid: an input of one byte gives an empty packet.
    NetPacket packet(std::vector<uint8_t>(data + 1, data + size));
    if (!receiver->ReadState(packet))
    {
        if (packet.GetCursor() != 0 || Snapshot(*receiver, pointer) != before)
        {
            Fail("a refused state changed the receiver or moved the cursor");
        }
        return 0;
    }
    if (packet.GetCursor() < 5 || packet.GetCursor() > packet.GetSize())
    {
        Fail("an accepted state ended outside the packet");
    }
    const uint32_t count = receiver->GetControlCount();
    if (count > CGameController::kMaxSerializedControls && count != controlsBefore)
    {
        Fail("a state grew the receiver beyond 32 controls");
    }

    NetPacket written;
    receiver->WriteState(written, true);
    // The copy starts with no controls, so a matching count further down can only come from the
    // written bytes.
    std::unique_ptr<CGameController> copy = MakeReceiver(isPointer, 0);
    NetPacket rereading(std::vector<uint8_t>(written.GetBytes().begin(), written.GetBytes().end()));
    // Leftover bytes count as a failure too, since reader and writer must agree on the length of a
    // state.
    if (!copy->ReadState(rereading) || rereading.GetRemaining() != 0)
    {
        Fail("a written state does not read back");
    }
    if (copy->GetControlCount() != count)
    {
        Fail("a written state read back with another control count");
    }
    return 0;
}

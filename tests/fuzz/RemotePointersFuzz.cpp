// Any bytes as the pointer states another computer reports for a menu it mirrors here. A refused report
// must change neither the pointers nor the packet's cursor; an accepted one must have read it all, and the
// interface must still hold its frames.

#include "FuzzMemoryBound.h"
#include "Input/GamePointer.h"
#include "Interface/Frame.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using namespace Corvath;

void Fail(const char* what)
{
    std::fprintf(stderr, "remote_pointers_fuzz: %s\n", what);
    std::abort();
}

std::vector<uint32_t> Snapshot(const CGamePointer& pointer)
{
    const SPointerBlock& block = pointer.GetPointer();
    std::vector<uint32_t> bits{pointer.GetControlCount()};
    for (const Vector3* vector :
         {&block.m_Position, &block.m_Delta, &block.m_Normalized, &block.m_NormalizedDelta})
    {
        bits.insert(bits.end(), {std::bit_cast<uint32_t>(vector->x), std::bit_cast<uint32_t>(vector->y),
                                 std::bit_cast<uint32_t>(vector->z)});
    }
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    if (size > 4096)
    {
        return 0;
    }
    static SystemClock clock;
    CInterface ui(clock, 0x1003u, 640, 360);
    ui.SetSuspended(true);
    for (const float x : {-1.0f, 0.0f, 1.0f})
    {
        ui.AddChild(new IFrame(&ui, nullptr, x, 0.0f, 0.8f, 0.8f));
    }
    CGamePointer first;
    CGamePointer second;
    ui.AddPointer(&first);
    ui.AddPointer(&second);
    const std::vector<uint32_t> before = Snapshot(first);
    NetPacket packet(std::vector<uint8_t>(data, data + size));
    if (!ui.ApplyRemotePointers(packet))
    {
        if (packet.GetCursor() != 0 || Snapshot(first) != before)
        {
            Fail("a refused report changed the pointers or moved the cursor");
        }
    }
    else if (packet.GetRemaining() != 0)
    {
        Fail("an accepted report left bytes unread");
    }
    if (ui.GetChildCount() != 3)
    {
        Fail("the interface lost its frames");
    }
    ui.RemovePointer();
    ui.RemovePointer();
    return 0;
}

// Any bytes as the saved state of a scroll bar, as a menu mirrored from a peer loads it. A refused state
// must leave the position as it was; an accepted one must put it inside the bar's range.

#include "FuzzMemoryBound.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using namespace Corvath;

void Fail(const char* what)
{
    std::fprintf(stderr, "scrollbar_state_fuzz: %s\n", what);
    std::abort();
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
    CInterface ui(clock, 0x1001u, 640, 480);
    auto* const bar =
        static_cast<CScrollbar*>(CreateStandardScrollbar(&ui, &ui, 0.0f, 0.0f, 1.0f, 10.0f, nullptr));
    if (bar == nullptr)
    {
        Fail("no scroll bar");
    }
    bar->SetTotal(10.0f);
    bar->SetPageSize(4.0f);
    bar->Scroll(2.0f);
    NetPacket packet(std::vector<uint8_t>(data, data + size));
    if (!bar->Load(packet))
    {
        if (bar->GetPosition() != 2.0f)
        {
            Fail("a refused state moved the bar");
        }
        return 0;
    }
    const float position = bar->GetPosition();
    if (!std::isfinite(position) || position < 0.0f || position > 6.0f)
    {
        Fail("an accepted state left the bar outside its range");
    }
    return 0;
}

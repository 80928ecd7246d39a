// Any bytes as a run of trigger records of a mission's own catalogs, played for three rounds in a small
// mission: objects of three forces (one of them in the region this step), a region, a timer that runs out
// during play, two variables, an objective and a camera path. Whatever the records say, play must not
// crash, hang or grow the heap beyond its bound.

#include "FuzzMemoryBound.h"
#include "TriggerPlayMission.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    STriggerPlayMission small;
    small.ReadTriggers(std::string(reinterpret_cast<const char*>(data), size));
    small.PlayRounds(3);
    return 0;
}

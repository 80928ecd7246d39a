// Any bytes as a sound-set file of set 7. No sound system exists, so no named sound file is read; every id
// must carry the set's number, every entry must be found by its id, and the list must end where it says.

#include "Core/SoundEffects/SoundEffectSet.h"
#include "FuzzMemoryBound.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

constexpr uint32_t kSetNumber = 7;

void Fail(const char* what)
{
    std::fprintf(stderr, "sound_set_fuzz: %s\n", what);
    std::abort();
}

void CheckEntry(const CSoundEffectSet& set, const CSoundEffect& entry)
{
    if (entry.GetId() >> 24 != kSetNumber)
    {
        Fail("an id without the set's number");
    }
    if (set.FindSound(entry.GetId()) == nullptr)
    {
        Fail("an entry's id finds nothing");
    }
    if (set.FindEffect(entry.GetId()) != &entry && set.FindMusic(entry.GetId()) != &entry)
    {
        Fail("an entry's id finds another entry");
    }
    if (set.FindEffect(entry.GetId()) == &entry && !entry.GetSounds().empty())
    {
        Fail("an effect kept a sound that no sound system loaded");
    }
    const int32_t picked = entry.PickSound();
    if (picked >= static_cast<int32_t>(entry.GetSounds().size()))
    {
        Fail("a pick beyond the entry's sounds");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    CSoundEffectSet set(kSetNumber);
    set.LoadText("fuzz.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    for (size_t index = 0; index < set.GetCount(); ++index)
    {
        const CSoundEffect* const entry = set.GetEntry(index);
        if (entry == nullptr)
        {
            Fail("a missing entry inside the count");
        }
        CheckEntry(set, *entry);
    }
    if (set.GetEntry(set.GetCount()) != nullptr)
    {
        Fail("an entry past the end");
    }
    return 0;
}

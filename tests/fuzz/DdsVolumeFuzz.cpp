// Any bytes as a volume DDS file. What the reader accepts must be a consistent chain of levels whose pixels
// the input held.

#include "FuzzMemoryBound.h"
#include "Graphics/DdsVolumeReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "dds_volume_fuzz: %s\n", what);
    std::abort();
}

// Takes the size of the whole input, headers included, so the limit on pixels is an upper bound
// and not an exact match.
void Check(const Corvath::SDdsVolume& volume, size_t inputSize)
{
    if (volume.m_Levels.empty())
    {
        Fail("a volume without levels was accepted");
    }
    uint64_t total = 0;
    const Corvath::SVolumeLevel* previous = nullptr;
    for (const Corvath::SVolumeLevel& level : volume.m_Levels)
    {
        // Widening the first factor makes the whole product 64-bit; in 32 bits, sides of 65536 x
        // 65536 would wrap to 0 and could match an empty pixel buffer.
        const uint64_t bytes = uint64_t{level.m_Width} * level.m_Height * level.m_Depth * 4;
        if (level.m_Width == 0 || level.m_Height == 0 || level.m_Depth == 0 || level.m_Pixels.size() != bytes)
        {
            Fail("a level's pixels do not match its sides");
        }
        // Widths halve rounding down and stay at 1, as in 5, 2, 1, 1. The first level has no
        // predecessor to compare with.
        if (previous != nullptr && level.m_Width != std::max(previous->m_Width / 2, 1u))
        {
            Fail("a level does not halve the one before");
        }
        total += bytes;
        previous = &level;
    }
    // An 8x4x4 volume with three levels adds up to 512 + 64 + 8 = 584 bytes.
    if (total > inputSize)
    {
        Fail("more pixels than the input held");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto bytes = std::as_bytes(std::span(data, size));
    if (const auto volume = Corvath::ReadDdsVolume(bytes))
    {
        Check(*volume, size);
    }
    return 0;
}

// The Ogg Vorbis reader of streamed and decoded sounds: open, refill block by block to the end, seek, and
// decode whole.

#include "FuzzMemoryBound.h"
#include "Sound/OggDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    // A refill's block, as the stream sources use.
    constexpr size_t kBlockBytes = 32768;
    constexpr int kMostBlocks = 256;

    Corvath::COggDecoder stream;
    if (!stream.OpenMemory(data, size))
    {
        return 0;
    }
    std::vector<uint8_t> block(kBlockBytes);
    for (int refill = 0; refill < kMostBlocks; ++refill)
    {
        if (stream.FillBlock(block.data(), block.size()) == 0)
        {
            break;
        }
    }
    stream.SeekTime(size % 7 * 0.25);
    stream.FillBlock(block.data(), block.size());

    Corvath::COggDecoder whole;
    if (whole.OpenMemory(data, size))
    {
        const auto samples = whole.DecodeAll();
        if (samples && samples->size() > Corvath::COggDecoder::kMaxDecodedBytes)
        {
            __builtin_trap();
        }
    }
    return 0;
}

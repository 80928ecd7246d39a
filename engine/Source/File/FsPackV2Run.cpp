/*
 * Stores a run in five bytes: 28 bits of first block and 12 bits of count, whose low four bits
 * share the word with the block.
 */
#include "File/FsPackV2Run.h"

#include "File/FsPackV2Format.h"

namespace Corvath
{

namespace
{
constexpr uint32_t kFirstBlockMask = 0x0FFFFFFF;
} // namespace

void EncodePackRun(const FsPackV2Run& run, uint8_t* bytes)
{
    // Block 5 with a count of 0x123 gives the word 0x30000005 and the byte 0x12.
    StorePackU32(bytes, (run.m_FirstBlock & kFirstBlockMask) | (run.m_BlockCount & 0xF) << 28);
    bytes[4] = static_cast<uint8_t>(run.m_BlockCount >> 4);
}

FsPackV2Run DecodePackRun(const uint8_t* bytes)
{
    const uint32_t word = LoadPackU32(bytes);
    return FsPackV2Run{word & kFirstBlockMask, (word >> 28) | static_cast<uint32_t>(bytes[4]) << 4};
}

} // namespace Corvath

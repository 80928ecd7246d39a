#pragma once

#include <cstdint>

namespace Corvath
{

constexpr uint32_t kPackRunSize = 5;
constexpr uint32_t kPackMaxRunBlocks = 4095;

// Consecutive blocks of a pack: a piece of a node's content or of the free space.
// Stored in 5 bytes: the first block in bits 0-27 of a u32 with the low 4 bits of the count above it,
// then bits 4-11 of the count. Five zero bytes mean no run.
struct FsPackV2Run
{
    uint32_t m_FirstBlock = 0;
    uint32_t m_BlockCount = 0; // 1 to 4095 in a stored run

    bool IsEmpty() const { return m_BlockCount == 0; }
    uint32_t EndBlock() const { return m_FirstBlock + m_BlockCount; }
    bool operator==(const FsPackV2Run&) const = default;
};

void EncodePackRun(const FsPackV2Run& run, uint8_t* bytes);
FsPackV2Run DecodePackRun(const uint8_t* bytes);

} // namespace Corvath

#pragma once

#include "File/FsPackV1Channel.h"
#include "File/FsPackV1FreeList.h"

#include "platform/kernel/CriticalSection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Corvath
{

class FsPackV1Header;

// Hands out the allocations of a version-1 pack: a free block of the right size class when its list has
// one, otherwise new blocks at the end of the pack. Counts the bytes of each use in the header.
class FsPackV1Blocks
{
public:
    FsPackV1Blocks(const FsPackV1Channel& channel, FsPackV1Header& header);
    FsPackV1Blocks(const FsPackV1Blocks&) = delete;
    FsPackV1Blocks& operator=(const FsPackV1Blocks&) = delete;

    // An allocation of the smallest class that holds the bytes, or of the largest class when none does: the
    // caller then asks again for the rest. A caller that is not exact also takes a free block of the next
    // larger class. kPackV1NoBlock once the pack has no blocks left.
    uint32_t Allocate(FsPackV1Use use, uint64_t bytes, bool exact);
    // Empty values are never released.
    void Release(FsPackV1Use use, uint32_t value);
    // Checks the head page of every class's free list, changing nothing; false when one is damaged.
    bool CheckFreeLists();

private:
    std::optional<uint32_t> PopFree(uint32_t sizeClass);
    uint32_t TakeFromEnd(uint32_t sizeClass);

    const FsPackV1Channel& m_Channel;
    FsPackV1Header& m_Header;
    std::array<std::unique_ptr<FsPackV1FreeList>, kPackV1MaxClasses> m_FreeLists;
    platform::CriticalSection m_Lock;
};

} // namespace Corvath

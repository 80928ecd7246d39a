#pragma once

#include "File/FsPackV1Channel.h"

#include "platform/kernel/CriticalSection.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Corvath
{

class FsPackV1Blocks;
class FsPackV1Header;

// Finds the 32-byte record of an id. Each id space, files and directories, keeps its records in up to 16
// allocations named in the header, each holding the ids that follow those of the one before.
class FsPackV1IdTable
{
public:
    FsPackV1IdTable(const FsPackV1Channel& channel, FsPackV1Header& header, FsPackV1Blocks& blocks);
    FsPackV1IdTable(const FsPackV1IdTable&) = delete;
    FsPackV1IdTable& operator=(const FsPackV1IdTable&) = delete;

    // Where the record lies, or none for an id no allocation covers. With create, one new allocation is
    // added to the id's space when that makes it cover the id; a full table is merged first.
    std::optional<FsPackV1Place> LocateRecord(uint32_t id, bool create);

private:
    struct Range
    {
        uint32_t m_First = 0;
        uint32_t m_Count = 0;
    };
    struct Space
    {
        std::array<uint32_t, kPackV1TableSlots>& m_Slots;
        std::array<Range, kPackV1TableSlots> m_Ranges{};
        const uint32_t m_FirstId;
        const FsPackV1Use m_Use;
    };

    Space& SpaceOf(uint32_t id);
    std::optional<FsPackV1Place> Find(const Space& space, uint32_t id) const;
    bool AddAllocation(Space& space);
    bool Merge(Space& space);
    std::optional<uint32_t> MergeStart(const Space& space) const;
    void ComputeRanges(Space& space) const;

    const FsPackV1Channel& m_Channel;
    FsPackV1Header& m_Header;
    FsPackV1Blocks& m_Blocks;
    platform::CriticalSection m_Lock;
    Space m_Files;
    Space m_Directories;
};

} // namespace Corvath

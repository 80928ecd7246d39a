/*
 * Finds the record of a file or directory id by turning the id into a block value and a byte
 * offset. Files and directories are separate spaces, each with a fixed number of slots whose
 * allocations, laid end to end, hold the records in id order. LocateRecord works under m_Lock;
 * when asked to create, it adds a cleared allocation, and a full table is first shortened by
 * merging its tail. Ids follow from position alone, so slots must not be reordered, and
 * ComputeRanges has to follow each change of a slot.
 */
#include "File/FsPackV1IdTable.h"

#include "File/FsPackV1Blocks.h"
#include "File/FsPackV1Header.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
// A slot this much larger than the next has been merged before and is left as it is.
constexpr uint32_t kMergedSlotRatio = 7;
} // namespace

FsPackV1IdTable::FsPackV1IdTable(const FsPackV1Channel& channel, FsPackV1Header& header,
                                 FsPackV1Blocks& blocks)
    : m_Channel(channel), m_Header(header),
      m_Blocks(blocks), m_Files{header.m_FileTable, {}, kPackV1FirstFileId, PACK_V1_USE_FILE_TABLE},
      m_Directories{header.m_DirectoryTable, {}, kPackV1FirstDirectoryId, PACK_V1_USE_DIRECTORY_TABLE}
{
    for (Space* const space : {&m_Files, &m_Directories})
    {
        // The table ends at its first empty slot; what lies after it would shift every id once filled.
        const auto empty = std::find_if(space->m_Slots.begin(), space->m_Slots.end(), IsPackV1NoBlock);
        std::fill(empty, space->m_Slots.end(), kPackV1NoBlock);
        ComputeRanges(*space);
    }
}

// Without create, an id outside the table gives no place. Creation adds a single allocation, so an
// id further ahead than that allocation reaches gives no place either.
std::optional<FsPackV1Place> FsPackV1IdTable::LocateRecord(uint32_t id, bool create)
{
    const platform::ScopedLock lock(m_Lock);
    Space& space = SpaceOf(id);
    if (const std::optional<FsPackV1Place> place = Find(space, id))
    {
        return place;
    }
    if (!create || !AddAllocation(space))
    {
        return std::nullopt;
    }
    return Find(space, id);
}

FsPackV1IdTable::Space& FsPackV1IdTable::SpaceOf(uint32_t id)
{
    return IsPackV1DirectoryId(id) ? m_Directories : m_Files;
}

std::optional<FsPackV1Place> FsPackV1IdTable::Find(const Space& space, uint32_t id) const
{
    for (uint32_t slot = 0; slot < kPackV1TableSlots; ++slot)
    {
        const Range& range = space.m_Ranges[slot];
        // The first comparison keeps the subtraction from wrapping, and empty slots have a count
        // of 0 and never match. With a range from 100 and a count of 32, id 105 lies five records
        // into the allocation.
        if (id >= range.m_First && id - range.m_First < range.m_Count)
        {
            return FsPackV1Place{space.m_Slots[slot], (id - range.m_First) * kPackV1RecordSize};
        }
    }
    return std::nullopt;
}

bool FsPackV1IdTable::AddAllocation(Space& space)
{
    auto empty = std::find_if(space.m_Slots.begin(), space.m_Slots.end(), IsPackV1NoBlock);
    if (empty == space.m_Slots.end())
    {
        if (!Merge(space))
        {
            return false;
        }
        // A successful merge leaves at least one slot empty, because MergeStart refuses a merge of
        // the last slot alone.
        empty = std::find_if(space.m_Slots.begin(), space.m_Slots.end(), IsPackV1NoBlock);
    }
    const uint32_t value = m_Blocks.Allocate(space.m_Use, kPackV1NewTableSize, false);
    if (value == kPackV1NoBlock)
    {
        return false;
    }
    // Cleared before the slot points to it, so that old content of the blocks is not taken for
    // records. On failure the allocation is given back and the table stays as it was.
    if (!m_Channel.Clear(value, m_Header.ClassSize(value)))
    {
        m_Blocks.Release(space.m_Use, value);
        return false;
    }
    *empty = value;
    m_Header.MarkChanged();
    ComputeRanges(space);
    return true;
}

// Copies the slots from the merge start to the end into one allocation, which frees the slots after it.
bool FsPackV1IdTable::Merge(Space& space)
{
    const std::optional<uint32_t> start = MergeStart(space);
    if (!start)
    {
        LogPackV1(LOG_ERR, "FsPack: the id table cannot be merged");
        return false;
    }
    // The size is checked before allocating because ClassFor answers with the largest class even
    // when that is too small.
    uint64_t total = 0;
    for (uint32_t slot = *start; slot < kPackV1TableSlots; ++slot)
    {
        total += m_Header.ClassSize(space.m_Slots[slot]);
    }
    if (total > m_Header.LargestClassSize())
    {
        LogPackV1(LOG_ERR, "FsPack: no size class holds the merged id table of %llu bytes",
                  static_cast<unsigned long long>(total));
        return false;
    }
    const uint32_t merged = m_Blocks.Allocate(PACK_V1_USE_FILE_TABLE, total, true);
    if (merged == kPackV1NoBlock)
    {
        return false;
    }
    // The whole allocation is written, so that records past the copied ones start cleared.
    std::vector<uint8_t> records(m_Header.ClassSize(merged), 0);
    uint32_t filled = 0;
    // Copying in slot order without gaps keeps each record at its id, provided that class sizes
    // are whole numbers of records.
    for (uint32_t slot = *start; slot < kPackV1TableSlots; ++slot)
    {
        const uint32_t size = m_Header.ClassSize(space.m_Slots[slot]);
        if (!m_Channel.Read(FsPackV1Place{space.m_Slots[slot], 0}, records.data() + filled, size))
        {
            m_Channel.ReportDamage("id table cannot be read", space.m_Slots[slot]);
            m_Blocks.Release(PACK_V1_USE_FILE_TABLE, merged);
            return false;
        }
        filled += size;
    }
    if (!m_Channel.Write(FsPackV1Place{merged, 0}, records.data(), static_cast<uint32_t>(records.size())))
    {
        m_Blocks.Release(PACK_V1_USE_FILE_TABLE, merged);
        return false;
    }
    // The old allocations are released only after the copy has been written, so a failed read or
    // write leaves the table intact. With 16 slots and a start of 2, the merged allocation takes
    // slot 2 and slots 3 to 15 become empty. Being the last one in use, it can be larger than the
    // sum of its parts without shifting other ids.
    for (uint32_t slot = *start; slot < kPackV1TableSlots; ++slot)
    {
        m_Blocks.Release(space.m_Use, space.m_Slots[slot]);
        space.m_Slots[slot] = kPackV1NoBlock;
    }
    space.m_Slots[*start] = merged;
    m_Header.MarkChanged();
    ComputeRanges(space);
    return true;
}

// After the last slot that dwarfs the next one; none when only the last slot would be merged, which frees
// nothing.
std::optional<uint32_t> FsPackV1IdTable::MergeStart(const Space& space) const
{
    uint32_t start = 0;
    for (uint32_t slot = 0; slot + 1 < kPackV1TableSlots; ++slot)
    {
        const uint32_t next = m_Header.ClassSize(space.m_Slots[slot + 1]);
        // Whole-number division: sizes in the proportion 70 to 10 give 7 and move the start, 69 to
        // 10 give 6 and do not. The last such pair decides. The check for 0 guards the division
        // when the next slot has no valid class.
        if (next != 0 && m_Header.ClassSize(space.m_Slots[slot]) / next >= kMergedSlotRatio)
        {
            start = slot + 1;
        }
    }
    return start + 1 < kPackV1TableSlots ? std::optional<uint32_t>(start) : std::nullopt;
}

// Each range starts where the one before it ends, so a changed slot affects all ranges after it.
// Empty slots get a count of 0.
void FsPackV1IdTable::ComputeRanges(Space& space) const
{
    uint32_t first = space.m_FirstId;
    for (uint32_t slot = 0; slot < kPackV1TableSlots; ++slot)
    {
        const uint32_t value = space.m_Slots[slot];
        const uint32_t count = IsPackV1NoBlock(value) ? 0 : m_Header.ClassSize(value) / kPackV1RecordSize;
        space.m_Ranges[slot] = Range{first, count};
        first += count;
    }
}

} // namespace Corvath

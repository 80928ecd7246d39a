// The entry table of a version-2 pack: where each entry's record lies, how ids are handed out and taken
// back through the free-id pages, and how the table grows.

#include "File/FsPackV2.h"
#include "File/FsPackV2Record.h"
#include "FsPackV2Log.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
// Byte offset of the link to the next free-id page; 0 there ends the chain.
constexpr uint32_t kFreeIdNextField = 0;
// Byte offset of the number of ids listed on the page; the ids themselves start at
// kPackFreeIdPageIds.
constexpr uint32_t kFreeIdCountField = 4;
constexpr uint32_t kCopyChunk = 65536;
} // namespace

// Sets each extent's first id to the sum of the counts before it: counts 64, 256, 0 give bases 0,
// 64, 320. LocateRecord and CopyEntries rely on these sums, so this must run after every change to
// the extents.
void FsPackV2::ComputeExtentBases()
{
    uint32_t base = 0;
    for (uint32_t i = 0; i < kPackExtentCount; ++i)
    {
        m_ExtentBases[i] = base;
        base += m_Header.m_Extents[i].m_EntryCount;
    }
}

std::optional<uint64_t> FsPackV2::LocateRecord(uint32_t id) const
{
    if (id >= m_Header.m_EntryTotal)
    {
        return std::nullopt;
    }
    for (uint32_t i = 0; i < kPackExtentCount; ++i)
    {
        const FsPackV2Extent& extent = m_Header.m_Extents[i];
        // The first test keeps the subtraction from wrapping. An unused extent has count 0 and so
        // matches no id. With counts 64 and 256, id 100 fails in the first extent and is record 36
        // of the second.
        if (id >= m_ExtentBases[i] && id - m_ExtentBases[i] < extent.m_EntryCount)
        {
            return (static_cast<uint64_t>(extent.m_FirstBlock) << m_Header.m_BlockShift) +
                   static_cast<uint64_t>(id - m_ExtentBases[i]) * kPackRecordSize;
        }
    }
    return std::nullopt;
}

// Prefers an id from the free-id pages and falls back on the counter m_NextUnusedId, also when
// PopFreeId has just dropped a bad list. m_RecordLock is held while the calls below take
// m_FreeSpaceLock, so code that needs both must take them in this order.
std::optional<uint32_t> FsPackV2::AllocateEntryId(uint32_t kind)
{
    if (m_ReadOnly)
    {
        return std::nullopt;
    }
    const platform::ScopedLock lock(m_RecordLock);
    std::optional<uint32_t> id = PopFreeId();
    if (!id)
    {
        // Ids from m_NextUnusedId up to m_EntryTotal have records but were not handed out yet; the
        // table grows only when that reserve is used up.
        if (m_Header.m_NextUnusedId == m_Header.m_EntryTotal && !GrowEntryTable())
        {
            LogPackFull("no more entry ids");
            return std::nullopt;
        }
        id = m_Header.m_NextUnusedId++;
    }
    m_Modified = true;
    InitialiseRecord(*id, kind);
    return id;
}

void FsPackV2::InitialiseRecord(uint32_t id, uint32_t kind)
{
    FsPackV2Record fresh(id);
    fresh.SetFlags(kind | kPackFlagInUse);
    fresh.SetContinuation(kPackNoEntry);
    // A cached record is overwritten in place, because writing to the pack alone would leave the
    // cached copy stale for whoever holds its pointer.
    if (const auto cached = m_Records.find(id); cached != m_Records.end())
    {
        std::copy_n(fresh.Bytes(), kPackRecordSize, cached->second->Bytes());
        cached->second->MarkChanged();
        return;
    }
    WriteRecord(fresh);
}

// Makes the given page the one held in memory; block 0 stands for an empty list, which the zeroed
// page expresses as count 0. After a false return the buffer may hold unusable bytes, and both
// callers answer with DropFreeIds, which clears it.
bool FsPackV2::LoadFreeIdPage(uint32_t block)
{
    m_FreeIdPage.fill(0);
    m_FreeIdPageLoaded = true;
    if (block == 0)
    {
        return true;
    }
    const uint32_t pageBlocks = BlocksFor(kPackFreeIdPageSize);
    const FsPackV2Run page{block, pageBlocks};
    if (!IsRunInsidePack(page) ||
        ReadAt(m_FreeIdPage.data(), static_cast<uint64_t>(block) << m_Header.m_BlockShift,
               kPackFreeIdPageSize) != kPackFreeIdPageSize)
    {
        ReportDamage("free-id page cannot be read at block", block);
        return false;
    }
    const uint32_t next = LoadPackU32(&m_FreeIdPage[kFreeIdNextField]);
    // The count is used as an index into the page, so one above the page's capacity would reach
    // past its end. The link must be 0 or lead to another page that lies wholly inside the pack.
    if (LoadPackU32(&m_FreeIdPage[kFreeIdCountField]) > kPackIdsPerFreeIdPage ||
        (next != 0 && (next == block || !IsRunInsidePack({next, pageBlocks}))))
    {
        ReportDamage("free-id page holds impossible counts at block", block);
        return false;
    }
    return true;
}

// The first page is read only when an id is first taken or returned. Both users call this before
// they look at the count, which means nothing until a page is loaded.
void FsPackV2::EnsureFreeIdPageLoaded()
{
    if (!m_FreeIdPageLoaded && !LoadFreeIdPage(m_Header.m_FreeIdPage))
    {
        DropFreeIds("free-id page dropped at block", m_Header.m_FreeIdPage);
    }
}

// The ids still listed are lost, which wastes records but never hands out one in use.
void FsPackV2::DropFreeIds(const char* why, uint64_t where)
{
    ReportDamage(why, where);
    m_Header.m_FreeIdPage = 0;
    m_FreeIdPage.fill(0);
    m_FreeIdPageLoaded = true;
    m_Modified = true;
}

// Takes ids from the end of the head page, like a stack: with count 3 it reads the third id and
// stores count 2. The result is empty when nothing is listed or the id proves to be in use.
// AllocateEntryId calls this under m_RecordLock.
std::optional<uint32_t> FsPackV2::PopFreeId()
{
    EnsureFreeIdPageLoaded();
    const uint32_t count = LoadPackU32(&m_FreeIdPage[kFreeIdCountField]);
    if (m_Header.m_FreeIdPage == 0 || count == 0)
    {
        return std::nullopt;
    }
    const uint32_t id = LoadPackU32(&m_FreeIdPage[kPackFreeIdPageIds + 4 * (count - 1)]);
    StorePackU32(&m_FreeIdPage[kFreeIdCountField], count - 1);
    // The last id has left, so the page gives its own blocks back and the next page becomes the
    // head. The link must be read before LoadFreeIdPage overwrites the buffer.
    if (count == 1)
    {
        const uint32_t emptied = m_Header.m_FreeIdPage;
        m_Header.m_FreeIdPage = LoadPackU32(&m_FreeIdPage[kFreeIdNextField]);
        ReleaseRun({emptied, BlocksFor(kPackFreeIdPageSize)});
        if (!LoadFreeIdPage(m_Header.m_FreeIdPage))
        {
            DropFreeIds("free-id page dropped at block", m_Header.m_FreeIdPage);
        }
    }
    // One listed id that is in use makes the rest of the list doubtful too, so the whole list is
    // dropped and the caller turns to the counter.
    if (!IsFreeRecord(id))
    {
        DropFreeIds("free-id page lists an entry in use:", id);
        return std::nullopt;
    }
    return id;
}

// Only a record whose kind and in-use bits are clear may be handed out again.
bool FsPackV2::IsFreeRecord(uint32_t id)
{
    // Ids from m_NextUnusedId upwards are refused because the counter would hand them out a second
    // time. A cached record counts as in use whatever its flags say.
    if (id <= kPackReservedFileId || id >= m_Header.m_NextUnusedId || m_Records.count(id) != 0)
    {
        return false;
    }
    const std::optional<uint64_t> offset = LocateRecord(id);
    uint8_t flags[4] = {};
    return offset && ReadAt(flags, *offset, sizeof flags) == sizeof flags &&
           (LoadPackU32(flags) & (kPackKindMask | kPackFlagDirectory | kPackFlagInUse)) == 0;
}

// Puts an id on the head page for PopFreeId to find. The record's kind and in-use bits must be
// clear by the time it is popped, or the check there drops the whole list.
void FsPackV2::ReturnEntryId(uint32_t id)
{
    const platform::ScopedLock lock(m_RecordLock);
    EnsureFreeIdPageLoaded();
    const uint32_t count = LoadPackU32(&m_FreeIdPage[kFreeIdCountField]);
    uint32_t slot = count;
    // Without a page, or with a full one, a new page becomes the head and links to the previous
    // one. It is allocated before anything changes, so on failure the old list stays as it was and
    // only this id is lost.
    if (m_Header.m_FreeIdPage == 0 || count == kPackIdsPerFreeIdPage)
    {
        const std::optional<FsPackV2Run> page = AllocateBlocks(kPackFreeIdPageSize);
        if (!page)
        {
            LogPackFull("a free entry id is lost");
            return;
        }
        const uint32_t previous = m_Header.m_FreeIdPage;
        // Only one page is held in memory, so the full one must be written to its own blocks
        // before the buffer is cleared for the new head.
        if (previous != 0)
        {
            WriteAt(m_FreeIdPage.data(), static_cast<uint64_t>(previous) << m_Header.m_BlockShift,
                    kPackFreeIdPageSize);
        }
        m_FreeIdPage.fill(0);
        StorePackU32(&m_FreeIdPage[kFreeIdNextField], previous);
        m_Header.m_FreeIdPage = page->m_FirstBlock;
        slot = 0;
    }
    StorePackU32(&m_FreeIdPage[kPackFreeIdPageIds + 4 * slot], id);
    StorePackU32(&m_FreeIdPage[kFreeIdCountField], slot + 1);
    m_Modified = true;
}

// Adds an extent in the first unused slot, behind the existing ones, so ids already given out keep
// their records.
bool FsPackV2::GrowEntryTable()
{
    // Slots fill from the front, so a used last slot means that none is left and compaction has to
    // free some first.
    if (m_Header.m_Extents[kPackExtentCount - 1].m_EntryCount != 0 && !CompactEntryTable())
    {
        return false;
    }
    const auto empty = std::find_if(m_Header.m_Extents.begin(), m_Header.m_Extents.end(),
                                    [](const FsPackV2Extent& extent) { return extent.m_EntryCount == 0; });
    const std::optional<FsPackV2Run> blocks =
        AllocateBlocks(uint64_t{kPackNewExtentEntries} * kPackRecordSize);
    if (empty == m_Header.m_Extents.end() || !blocks)
    {
        return false;
    }
    *empty = {blocks->m_FirstBlock, kPackNewExtentEntries};
    m_Header.m_EntryTotal += kPackNewExtentEntries;
    ComputeExtentBases();
    return true;
}

// Moves the records of the small extents into as few large extents as they need, freeing extent slots.
bool FsPackV2::CompactEntryTable()
{
    const uint32_t largest = (kPackMaxRunBlocks << m_Header.m_BlockShift) / kPackRecordSize;
    uint32_t kept = 0;
    // Leading extents that already have the largest size cannot be merged further and stay where
    // they are. If every slot is like that, there is nothing to gain.
    while (kept < kPackExtentCount && m_Header.m_Extents[kept].m_EntryCount == largest)
    {
        ++kept;
    }
    if (kept == kPackExtentCount)
    {
        return false;
    }
    std::array<FsPackV2Extent, kPackExtentCount> target = m_Header.m_Extents;
    std::fill(target.begin() + kept, target.end(), FsPackV2Extent{});
    uint32_t remaining = m_Header.m_EntryTotal - m_ExtentBases[kept];
    std::vector<FsPackV2Run> allocated;
    for (uint32_t k = kept; remaining > 0; ++k)
    {
        if (k == kPackExtentCount)
        {
            std::for_each(allocated.begin(), allocated.end(),
                          [this](const FsPackV2Run& r) { ReleaseRun(r); });
            return false;
        }
        // Only the last extent gets spare entries. If the largest extent held 1000 records and
        // 1500 remained, the first request would be for 1000 and the second for 500 plus the
        // spare, capped at 1000.
        const uint32_t wanted =
            remaining > largest ? largest : std::min(remaining + kPackSpareEntriesAfterCompaction, largest);
        const std::optional<FsPackV2Run> run =
            AllocateBlocks(static_cast<uint64_t>(wanted) * kPackRecordSize);
        if (!run)
        {
            std::for_each(allocated.begin(), allocated.end(),
                          [this](const FsPackV2Run& r) { ReleaseRun(r); });
            return false;
        }
        allocated.push_back(*run);
        // The capacity follows from the blocks received, not from those asked for, so a shorter
        // run simply leaves more for the next slot.
        const uint32_t capacity =
            std::min(largest, (run->m_BlockCount << m_Header.m_BlockShift) / kPackRecordSize);
        target[k] = {run->m_FirstBlock, capacity};
        remaining -= std::min(remaining, capacity);
    }
    if (!CopyEntries(m_ExtentBases[kept], target, kept))
    {
        std::for_each(allocated.begin(), allocated.end(), [this](const FsPackV2Run& r) { ReleaseRun(r); });
        return false;
    }
    // The old runs can go only now that their records are copied, and before the header, which
    // still names them, is overwritten.
    for (uint32_t k = kept; k < kPackExtentCount && m_Header.m_Extents[k].m_EntryCount != 0; ++k)
    {
        const FsPackV2Extent& old = m_Header.m_Extents[k];
        ReleaseRun({old.m_FirstBlock, BlocksFor(static_cast<uint64_t>(old.m_EntryCount) * kPackRecordSize)});
    }
    m_Header.m_Extents = target;
    ComputeExtentBases();
    // The new extents may hold more entries than before, through the spare ones and rounding to
    // blocks, so the total is counted afresh.
    uint32_t total = 0;
    for (const FsPackV2Extent& extent : target)
    {
        total += extent.m_EntryCount;
    }
    m_Header.m_EntryTotal = total;
    return true;
}

// Raw record bytes move from the old extents to the new ones, one 64 KB piece at a time. What cannot be
// read (extents never written to the end) arrives as zeros, that is as free records.
bool FsPackV2::CopyEntries(uint32_t firstId, const std::array<FsPackV2Extent, kPackExtentCount>& target,
                           uint32_t targetFirstExtent)
{
    std::vector<uint8_t> buffer(kCopyChunk);
    uint32_t id = firstId;
    uint32_t targetExtent = targetFirstExtent;
    uint32_t targetIndex = 0;
    while (id < m_Header.m_EntryTotal)
    {
        uint32_t source = 0;
        // Ends at the extent that holds the id, because id is below m_EntryTotal; extents of count
        // 0 are passed over.
        while (id - m_ExtentBases[source] >= m_Header.m_Extents[source].m_EntryCount)
        {
            ++source;
        }
        const uint32_t inSource = m_Header.m_Extents[source].m_EntryCount - (id - m_ExtentBases[source]);
        const uint32_t inTarget = target[targetExtent].m_EntryCount - targetIndex;
        // With 40 records left in the source and 100 in the target, at most 40 move, and the next
        // round begins in the following source extent.
        const uint32_t count = std::min({inSource, inTarget, kCopyChunk / kPackRecordSize});
        const uint32_t bytes = count * kPackRecordSize;
        // Cleared for each piece, since after a short read the records of the previous piece would
        // otherwise be written again under other ids.
        std::fill(buffer.begin(), buffer.end(), uint8_t{0});
        ReadAt(buffer.data(), *LocateRecord(id), bytes);
        const uint64_t to =
            (static_cast<uint64_t>(target[targetExtent].m_FirstBlock) << m_Header.m_BlockShift) +
            static_cast<uint64_t>(targetIndex) * kPackRecordSize;
        if (WriteAt(buffer.data(), to, bytes) != bytes)
        {
            return false;
        }
        id += count;
        targetIndex += count;
        if (targetIndex == target[targetExtent].m_EntryCount)
        {
            ++targetExtent;
            targetIndex = 0;
        }
    }
    return true;
}

} // namespace Corvath

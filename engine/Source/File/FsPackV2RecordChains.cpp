/*
 * Checks the run lists and continuation links of the nodes in an open pack. CheckRecordChains goes
 * through the ids and passes each node to CheckRecordChain, which follows its links from record to
 * record. All nodes share one table of reached continuations, and this is how a chain used by two
 * nodes is found. Faults are reported as damage and make the result false; nothing is repaired.
 */
#include "File/FsPackV2.h"

#include "File/FsPackV2Record.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
// The slots of a run list in use, or none when a run stands after the empty slot that ends the list.
struct RunSlotsInUse
{
    uint32_t used = 0;
    bool stray = false;
};

// With the slots run, run, empty, run, it counts 2 in use and sets stray because of the last one.
RunSlotsInUse CountRunSlots(const FsPackV2Record& record)
{
    RunSlotsInUse slots;
    const uint32_t total = record.RunSlots();
    while (slots.used < total && !record.RunAt(slots.used).IsEmpty())
    {
        ++slots.used;
    }
    for (uint32_t slot = slots.used; slot < total; ++slot)
    {
        slots.stray = slots.stray || !record.RunAt(slot).IsEmpty();
    }
    return slots;
}

bool EndsChain(uint32_t link)
{
    return link == kPackNoEntry || link == 0;
}
} // namespace

std::optional<FsPackV2Record> FsPackV2::ReadRecordAsStored(uint32_t id)
{
    const std::optional<uint64_t> offset = LocateRecord(id);
    FsPackV2Record record(id);
    // A record that cannot be located, is read short or is not in use gives the same empty result.
    if (!offset || ReadAt(record.Bytes(), *offset, kPackRecordSize) != kPackRecordSize || !record.IsInUse())
    {
        return std::nullopt;
    }
    return record;
}

// A node's runs fill its own record before a continuation follows, and each continuation record before
// the next; a link leads only to a continuation record in use that no other chain reaches.
bool FsPackV2::CheckRecordChain(const FsPackV2Record& node, std::vector<bool>& reached)
{
    // An inline entry keeps data where the runs would be, so its slots must not be read as runs.
    if (node.IsInline())
    {
        const bool sound = EndsChain(node.Continuation());
        if (!sound)
        {
            ReportDamage("continuation link of an inline entry", node.Id());
        }
        return sound;
    }
    std::optional<FsPackV2Record> current = node;
    while (true)
    {
        const RunSlotsInUse slots = CountRunSlots(*current);
        if (slots.stray)
        {
            ReportDamage("stray run slot after the end of the run list in entry", current->Id());
            return false;
        }
        const uint32_t link = current->Continuation();
        if (EndsChain(link))
        {
            return true;
        }
        if (slots.used < current->RunSlots())
        {
            ReportDamage("continuation link after a run list that ends early in entry", current->Id());
            return false;
        }
        // The bound is tested before the read, and it also keeps the index into the table below in
        // range.
        const std::optional<FsPackV2Record> next =
            link < reached.size() ? ReadRecordAsStored(link) : std::optional<FsPackV2Record>();
        if (!next || !next->IsContinuation())
        {
            ReportDamage("continuation link to no continuation record in entry", current->Id());
            return false;
        }
        // Each round marks one more id, so even a looping chain ends here after a limited number
        // of steps.
        if (reached[link])
        {
            ReportDamage("continuation record reached twice, a loop or a shared chain, entry", link);
            return false;
        }
        reached[link] = true;
        // Built anew because the constant id makes a record impossible to assign.
        current.emplace(*next);
    }
}

bool FsPackV2::CheckRecordChains()
{
    if (!m_Opened)
    {
        return false;
    }
    // Ids from the next unused one on have not been given out, so they are left alone.
    const uint32_t ids = std::min(EntryTotal(), m_Header.m_NextUnusedId);
    std::vector<bool> reached(ids, false);
    bool sound = true;
    for (uint32_t id = 0; id < ids; ++id)
    {
        const std::optional<FsPackV2Record> record = ReadRecordAsStored(id);
        if (record && record->IsNode())
        {
            // The call stands before the old result, so later nodes are still checked and reported
            // after a first fault.
            sound = CheckRecordChain(*record, reached) && sound;
        }
    }
    return sound;
}

} // namespace Corvath

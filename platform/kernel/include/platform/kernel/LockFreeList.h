#pragma once

#include <atomic>
#include <cstdint>

namespace platform
{

// The link that an object embeds to be kept on a LockFreeList.
class LockFreeListEntry
{
public:
    LockFreeListEntry() = default;
    LockFreeListEntry(const LockFreeListEntry&) = delete;
    LockFreeListEntry& operator=(const LockFreeListEntry&) = delete;

    // The next entry of a chain returned by LockFreeList::Flush; null at its end.
    LockFreeListEntry* Next() const { return m_Next.load(std::memory_order_relaxed); }

private:
    friend class LockFreeList;
    // Atomic because a popping thread may read it while the entry's new owner pushes it elsewhere.
    std::atomic<LockFreeListEntry*> m_Next{nullptr};
};

// A last-in first-out list of entries that any number of threads push and pop without a lock.
// The list does not own its entries. An entry's memory must stay readable for as long as other threads may
// pop from the list, even after it was popped: a pop that loses a race reads the link of an entry that
// another thread has just taken. Entries are therefore recycled, not freed, while the list is in use.
class LockFreeList
{
public:
    LockFreeList() = default;
    LockFreeList(const LockFreeList&) = delete;
    LockFreeList& operator=(const LockFreeList&) = delete;

    // Returns the entry that was first before, or null.
    LockFreeListEntry* Push(LockFreeListEntry* entry);
    // Null when the list is empty.
    LockFreeListEntry* Pop();
    // Empties the list and returns its chain, most recently pushed first; walk it with Next.
    LockFreeListEntry* Flush();

private:
    // Every change bumps the version, so a pop whose first entry was popped and pushed back meanwhile (ABA)
    // fails its compare-and-swap instead of linking in a stale next entry.
    struct alignas(16) Head
    {
        LockFreeListEntry* first;
        uint64_t version;
    };

    std::atomic<Head> m_Head{Head{nullptr, 0}};
};

} // namespace platform

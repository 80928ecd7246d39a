// The free space of a version-2 pack: block allocation and release, and the free-run pages that keep the
// free runs from one session to the next.

#include "File/FsPackV2.h"
#include "FsPackV2Log.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
// Byte offset of the number of runs stored on a free-run page; the runs themselves start at
// kPackFreeRunPageRuns.
constexpr uint32_t kPageCountField = 0;
} // namespace

// Rounds the bytes up to blocks: with 512-byte blocks, 1000 bytes need 2. A request for 0 bytes
// still takes one block, and one beyond kPackMaxRunBlocks is cut to that, so callers with large
// needs must look at the run's block count and ask again.
std::optional<FsPackV2Run> FsPackV2::AllocateBlocks(uint64_t bytes)
{
    if (m_ReadOnly)
    {
        return std::nullopt;
    }
    const auto blocks = static_cast<uint32_t>(
        std::clamp<uint64_t>((bytes + BlockSize() - 1) >> m_Header.m_BlockShift, 1, kPackMaxRunBlocks));
    const platform::ScopedLock lock(m_FreeSpaceLock);
    const std::optional<FsPackV2Run> run = m_FreeSpace.Allocate(blocks);
    if (!run)
    {
        LogPackFull("no more blocks");
        return std::nullopt;
    }
    m_FreeRunsChanged = true;
    m_Modified = true;
    return run;
}

// Lengthens the run in place and returns the blocks gained, 0 if there were none. The caller must
// store the changed run wherever it is recorded.
uint32_t FsPackV2::ExtendRun(FsPackV2Run& run, uint32_t wantedBlocks)
{
    if (m_ReadOnly)
    {
        return 0;
    }
    const platform::ScopedLock lock(m_FreeSpaceLock);
    const uint32_t gained = m_FreeSpace.Extend(run, wantedBlocks);
    if (gained != 0)
    {
        m_FreeRunsChanged = true;
        m_Modified = true;
    }
    return gained;
}

bool FsPackV2::IsRunInsidePack(const FsPackV2Run& run)
{
    const platform::ScopedLock lock(m_FreeSpaceLock);
    return m_FreeSpace.IsInsidePack(run);
}

void FsPackV2::ReleaseRun(const FsPackV2Run& run)
{
    // Empty runs are ignored, so callers may pass one without checking.
    if (run.IsEmpty() || m_ReadOnly)
    {
        return;
    }
    const platform::ScopedLock lock(m_FreeSpaceLock);
    // A refused run leaves the change flags alone, so it does not cause the list to be written
    // again.
    if (!m_FreeSpace.Release(run))
    {
        ReportDamage("run freed twice or outside the pack at block", run.m_FirstBlock);
        return;
    }
    m_FreeRunsChanged = true;
    m_Modified = true;
}

bool FsPackV2::LoadFreeRunList()
{
    const platform::ScopedLock lock(m_FreeSpaceLock);
    // Set before any page is read, because WriteFreeRunList does nothing until the list counts as
    // loaded. After a failure, the runs accepted up to that point stay in m_FreeSpace.
    m_FreeRunsLoaded = true;
    m_FreeRunPages.clear();
    if (m_FreeRunDirectory.m_ListPresent == 0)
    {
        return true;
    }
    std::vector<uint8_t> page(kPackFreeRunPageSize);
    for (uint32_t i = 0; i < m_FreeRunDirectory.m_PageCount; ++i)
    {
        const uint32_t block = m_FreeRunDirectory.m_Pages[i];
        const uint64_t offset = static_cast<uint64_t>(block) << m_Header.m_BlockShift;
        if (ReadAt(page.data(), offset, kPackFreeRunPageSize) != kPackFreeRunPageSize)
        {
            ReportDamage("free-run page cannot be read at block", block);
            return false;
        }
        const uint32_t runs = LoadPackU32(&page[kPageCountField]);
        // Checked before the runs are decoded, as a larger count would read past the end of the
        // page buffer.
        if (runs > kPackRunsPerFreeRunPage)
        {
            ReportDamage("free-run page holds too many runs at block", block);
            return false;
        }
        for (uint32_t r = 0; r < runs; ++r)
        {
            const FsPackV2Run run = DecodePackRun(&page[kPackFreeRunPageRuns + r * kPackRunSize]);
            if (!m_FreeSpace.AddStoredRun(run))
            {
                ReportDamage("free run outside the pack or overlapping at block", run.m_FirstBlock);
                return false;
            }
        }
        // The page numbers are kept because WriteFreeRunList writes to the same pages again where
        // it can.
        m_FreeRunPages.push_back(block);
    }
    return true;
}

// As many pages as the runs need, at most 126; when even those cannot hold every run, the shortest runs
// are the ones left out (and never reused).
bool FsPackV2::WriteFreeRunList()
{
    if (!m_FreeRunsLoaded || !m_FreeRunsChanged)
    {
        return true;
    }
    // This must come before the runs are copied, since getting or releasing pages changes the free
    // space itself. It also runs before the lock is taken, because the calls it makes take
    // m_FreeSpaceLock themselves.
    AdjustFreeRunPages();
    const platform::ScopedLock lock(m_FreeSpaceLock);
    std::vector<FsPackV2Run> runs = m_FreeSpace.Runs();
    const size_t capacity = m_FreeRunPages.size() * kPackRunsPerFreeRunPage;
    // Reached when the page limit is met or no block was left for another page. Sorting by length
    // puts the shortest runs at the end, where resize cuts them off; the survivors then go back
    // into block order.
    if (runs.size() > capacity)
    {
        std::stable_sort(runs.begin(), runs.end(),
                         [](const FsPackV2Run& a, const FsPackV2Run& b)
                         { return a.m_BlockCount > b.m_BlockCount; });
        runs.resize(capacity);
        std::sort(runs.begin(), runs.end(),
                  [](const FsPackV2Run& a, const FsPackV2Run& b) { return a.m_FirstBlock < b.m_FirstBlock; });
    }
    m_FreeRunDirectory = {};
    m_FreeRunDirectory.m_ListPresent = 1;
    m_FreeRunDirectory.m_PageCount = static_cast<uint32_t>(m_FreeRunPages.size());
    std::copy(m_FreeRunPages.begin(), m_FreeRunPages.end(), m_FreeRunDirectory.m_Pages.begin());

    bool written = true;
    std::vector<uint8_t> page(kPackFreeRunPageSize);
    for (size_t i = 0; i < m_FreeRunPages.size(); ++i)
    {
        std::fill(page.begin(), page.end(), uint8_t{0});
        const size_t first = i * kPackRunsPerFreeRunPage;
        // The inner min keeps the subtraction from wrapping on a spare page. If a page held 500
        // runs, 700 runs on 3 pages would give counts of 500, 200 and 0.
        const size_t count =
            std::min<size_t>(kPackRunsPerFreeRunPage, runs.size() - std::min(first, runs.size()));
        StorePackU32(&page[kPageCountField], static_cast<uint32_t>(count));
        for (size_t r = 0; r < count; ++r)
        {
            EncodePackRun(runs[first + r], &page[kPackFreeRunPageRuns + r * kPackRunSize]);
        }
        const uint64_t offset = static_cast<uint64_t>(m_FreeRunPages[i]) << m_Header.m_BlockShift;
        // The write stands before the && so that the remaining pages are still written after one
        // has failed.
        written = WriteAt(page.data(), offset, kPackFreeRunPageSize) == kPackFreeRunPageSize && written;
    }
    m_FreeRunsChanged = false;
    return written;
}

// Releasing a page may add a run and taking one may remove a run, so first shed what is surely too many,
// then add what is missing; an empty spare page may remain.
void FsPackV2::AdjustFreeRunPages()
{
    const uint32_t pageBlocks = BlocksFor(kPackFreeRunPageSize);
    // Asked again before each step, because every page released or taken can change the number of
    // runs. The division rounds up: at 500 runs a page, 501 runs would need 2 pages.
    const auto pagesNeeded = [this]
    {
        const platform::ScopedLock lock(m_FreeSpaceLock);
        const size_t runs = m_FreeSpace.RunCount();
        return std::min<size_t>(kPackMaxFreeRunPages,
                                (runs + kPackRunsPerFreeRunPage - 1) / kPackRunsPerFreeRunPage);
    };
    while (m_FreeRunPages.size() > pagesNeeded())
    {
        ReleaseRun({m_FreeRunPages.back(), pageBlocks});
        m_FreeRunPages.pop_back();
    }
    while (m_FreeRunPages.size() < pagesNeeded())
    {
        const std::optional<FsPackV2Run> page = AllocateBlocks(kPackFreeRunPageSize);
        // With no block left the list makes do with the pages it has, and WriteFreeRunList leaves
        // out the shortest runs.
        if (!page)
        {
            return;
        }
        m_FreeRunPages.push_back(page->m_FirstBlock);
    }
}

} // namespace Corvath

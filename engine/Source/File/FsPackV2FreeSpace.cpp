/*
 * Tracks the free runs of a pack in two ordered containers, one by position and one by length and
 * position, beside the block count at which the pack ends. Reset sets the bounds and AddStoredRun
 * refills the lists; after that Allocate and Extend take blocks and Release gives them back.
 * Taking prefers a free run and otherwise moves the end of the pack up, while a release at the end
 * moves it down. Both containers describe the same runs, so changes go through InsertFree and
 * EraseFree, or Reset.
 */
#include "File/FsPackV2FreeSpace.h"

#include "File/FsPackV2Format.h"

#include <algorithm>

namespace Corvath
{

void FsPackV2FreeSpace::Reset(uint32_t blockCount, uint32_t firstUsableBlock)
{
    m_BlockCount = blockCount;
    m_FirstUsableBlock = firstUsableBlock;
    m_ByPosition.clear();
    m_ByLength.clear();
}

std::vector<FsPackV2Run> FsPackV2FreeSpace::Runs() const
{
    std::vector<FsPackV2Run> runs;
    runs.reserve(m_ByPosition.size());
    for (const auto& [first, count] : m_ByPosition)
    {
        runs.push_back({first, count});
    }
    return runs;
}

// The last test subtracts instead of adding first block and count, so a huge run cannot wrap
// round; the test before it keeps that subtraction from going below zero.
bool FsPackV2FreeSpace::IsInsidePack(const FsPackV2Run& run) const
{
    return run.m_BlockCount >= 1 && run.m_BlockCount <= kPackMaxRunBlocks &&
           run.m_FirstBlock >= m_FirstUsableBlock && run.m_FirstBlock < m_BlockCount &&
           run.m_BlockCount <= m_BlockCount - run.m_FirstBlock;
}

std::optional<FsPackV2Run> FsPackV2FreeSpace::Allocate(uint32_t blocks)
{
    if (blocks == 0 || blocks > kPackMaxRunBlocks)
    {
        return std::nullopt;
    }
    // Position 0 sorts before real entries of the same length, so this finds the shortest run that
    // fits and, among equals, the lowest. With free runs of 3 at 10, 5 at 40 and 5 at 20, a
    // request for 4 takes 20 to 23 and leaves 1 block free at 24.
    const auto bestFit = m_ByLength.lower_bound({blocks, 0});
    if (bestFit != m_ByLength.end())
    {
        // A copy, because EraseFree removes the element that the iterator points to.
        const auto [length, first] = *bestFit;
        EraseFree(first);
        if (length > blocks)
        {
            InsertFree(first + blocks, length - blocks);
        }
        return FsPackV2Run{first, blocks};
    }
    if (blocks > kPackMaxBlocks - m_BlockCount)
    {
        return std::nullopt;
    }
    const FsPackV2Run run{m_BlockCount, blocks};
    m_BlockCount += blocks;
    return run;
}

// May gain less than wanted, or nothing; the caller has to place the remainder in another run.
uint32_t FsPackV2FreeSpace::Extend(FsPackV2Run& run, uint32_t wantedBlocks)
{
    const uint32_t room = std::min(wantedBlocks, kPackMaxRunBlocks - run.m_BlockCount);
    if (room == 0)
    {
        return 0;
    }
    uint32_t gained = 0;
    if (run.EndBlock() == m_BlockCount)
    {
        gained = std::min(room, kPackMaxBlocks - m_BlockCount);
        m_BlockCount += gained;
    }
    else if (const auto next = m_ByPosition.find(run.EndBlock()); next != m_ByPosition.end())
    {
        // A run of 4 at 10 that wants 6 more, with 9 free blocks at 14, takes 14 to 19 and leaves
        // 3 free at 20.
        const auto [first, length] = *next;
        gained = std::min(room, length);
        EraseFree(first);
        if (length > gained)
        {
            InsertFree(first + gained, length - gained);
        }
    }
    run.m_BlockCount += gained;
    return gained;
}

bool FsPackV2FreeSpace::Release(const FsPackV2Run& run)
{
    // The overlap test also refuses a run that is released twice.
    if (!IsInsidePack(run) || OverlapsFreeSpace(run))
    {
        return false;
    }
    if (run.EndBlock() == m_BlockCount)
    {
        m_BlockCount = run.m_FirstBlock;
        LowerBlockCountPastFreeTail();
        return true;
    }
    // The joined span is cut again into runs of at most 4095 blocks from its start.
    uint32_t first = run.m_FirstBlock;
    uint32_t end = run.EndBlock();
    const auto after = m_ByPosition.find(end);
    if (after != m_ByPosition.end())
    {
        end += after->second;
        EraseFree(after->first);
    }
    const auto before = m_ByPosition.lower_bound(first);
    if (before != m_ByPosition.begin())
    {
        const auto previous = std::prev(before);
        if (previous->first + previous->second == first)
        {
            first = previous->first;
            EraseFree(previous->first);
        }
    }
    while (first < end)
    {
        // A joined span of 5000 blocks goes back as one run of 4095 and one of 905.
        const uint32_t count = std::min(end - first, kPackMaxRunBlocks);
        InsertFree(first, count);
        first += count;
    }
    return true;
}

// Stored runs are kept as they come, neither joined with neighbours nor cut from the end of the
// pack.
bool FsPackV2FreeSpace::AddStoredRun(const FsPackV2Run& run)
{
    if (!IsInsidePack(run) || OverlapsFreeSpace(run))
    {
        return false;
    }
    InsertFree(run.m_FirstBlock, run.m_BlockCount);
    return true;
}

bool FsPackV2FreeSpace::OverlapsFreeSpace(const FsPackV2Run& run) const
{
    // Free runs do not overlap each other, so only the first one at or after the start and the one
    // just before it can touch the run.
    const auto next = m_ByPosition.lower_bound(run.m_FirstBlock);
    if (next != m_ByPosition.end() && next->first < run.EndBlock())
    {
        return true;
    }
    if (next == m_ByPosition.begin())
    {
        return false;
    }
    const auto previous = std::prev(next);
    return previous->first + previous->second > run.m_FirstBlock;
}

void FsPackV2FreeSpace::InsertFree(uint32_t firstBlock, uint32_t blockCount)
{
    m_ByPosition.emplace(firstBlock, blockCount);
    m_ByLength.emplace(blockCount, firstBlock);
}

void FsPackV2FreeSpace::EraseFree(uint32_t firstBlock)
{
    const auto found = m_ByPosition.find(firstBlock);
    // The length entry goes first, since its key needs the count still held in the position entry.
    // The block must be the start of a free run.
    m_ByLength.erase({found->second, firstBlock});
    m_ByPosition.erase(found);
}

// Free runs that now end the pack are given back too, so that the pack does not keep a free tail.
void FsPackV2FreeSpace::LowerBlockCountPastFreeTail()
{
    // A loop, because a long free span may lie in several touching runs.
    while (!m_ByPosition.empty())
    {
        const auto last = std::prev(m_ByPosition.end());
        if (last->first + last->second != m_BlockCount)
        {
            return;
        }
        m_BlockCount = last->first;
        EraseFree(last->first);
    }
}

} // namespace Corvath

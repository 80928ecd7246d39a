#pragma once

#include "File/FsPackV2Run.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Corvath
{

// The blocks of a pack that are free for reuse, and the pack's block count (blocks in use from the start
// of the file). Free runs are held by position, to merge neighbours, and by length, for best fit.
// Not locked: the pack guards it with its free-space lock.
class FsPackV2FreeSpace
{
public:
    // Blocks below firstUsableBlock hold the header and are never handed out.
    void Reset(uint32_t blockCount, uint32_t firstUsableBlock);

    uint32_t BlockCount() const { return m_BlockCount; }
    size_t RunCount() const { return m_ByPosition.size(); }
    // In ascending order of first block.
    std::vector<FsPackV2Run> Runs() const;
    // Whether a run may belong to a node: inside the pack, past the header.
    bool IsInsidePack(const FsPackV2Run& run) const;

    // The shortest free run that is long enough, cut from its start, or else new blocks at the end of the
    // pack; none when the pack has no more block numbers. blocks is 1 to 4095.
    std::optional<FsPackV2Run> Allocate(uint32_t blocks);
    // Lengthens a run in place, by taking blocks at the end of the pack or from a free run that follows it,
    // never past 4095 blocks; returns how many blocks it gained.
    uint32_t Extend(FsPackV2Run& run, uint32_t wantedBlocks);
    // A run at the end of the pack lowers the block count; any other becomes free, merged with its
    // neighbours up to 4095 blocks a run. False, with nothing changed, for a run outside the pack or one
    // that overlaps free space: a damaged pack must not hand out the same blocks twice.
    bool Release(const FsPackV2Run& run);
    // A run read from the free-run list; the same checks as Release.
    bool AddStoredRun(const FsPackV2Run& run);

private:
    bool OverlapsFreeSpace(const FsPackV2Run& run) const;
    void InsertFree(uint32_t firstBlock, uint32_t blockCount);
    void EraseFree(uint32_t firstBlock);
    void LowerBlockCountPastFreeTail();

    uint32_t m_BlockCount = 0;
    uint32_t m_FirstUsableBlock = 0;
    std::map<uint32_t, uint32_t> m_ByPosition;          // first block -> block count
    std::set<std::pair<uint32_t, uint32_t>> m_ByLength; // {block count, first block}
};

} // namespace Corvath

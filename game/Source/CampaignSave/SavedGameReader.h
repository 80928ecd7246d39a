#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CCampaign;

// Lays a saved game of version 2 to 5 over the campaign read from its campaign file, section by section in
// slot order; a failing section ends the read and leaves what was restored so far. What the campaign no
// longer has (levels, paths, objectives, components, triggers) is skipped. Counts are bounded by limits and
// by the bytes left, so a hostile file fails with a logged error instead of allocating for what it claims.
class CSavedGameReader
{
public:
    CSavedGameReader(CCampaign& campaign, Corvath::FsFile& file) : m_Campaign(campaign), m_File(file) {}

    bool Read();

private:
    bool Fail(const char* what) const;
    // A list's count; false, logged, when it is cut short, above the limit, or more entries of entryBytes
    // each than the bytes left hold.
    bool ReadCount(uint32_t& count, uint32_t limit, uint64_t entryBytes);
    // The offsets of an indexed list, bounded likewise.
    bool ReadOffsets(std::vector<uint32_t>& offsets, uint32_t limit);
    // Words of one indexed-list entry at its offset.
    bool ReadEntry(uint32_t offset, uint32_t* words, size_t count);

    bool ReadSection(uint32_t slot);
    bool ReadIdentity();
    bool ReadShop();
    bool ReadPlayers();
    bool ReadLevels();
    bool ReadPaths();
    bool ReadObjectives();
    bool ReadComponents();
    bool ReadTriggers();

    CCampaign& m_Campaign;
    Corvath::FsFile& m_File;
    uint32_t m_Version = 0;
};

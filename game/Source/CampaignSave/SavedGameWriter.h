#pragma once

#include <cstdint>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CCampaign;

// Writes a campaign's progress as a saved game of the current version: the header with zero offsets, the
// eight sections in slot order, then the header again with their offsets. Every write is checked.
class CSavedGameWriter
{
public:
    CSavedGameWriter(const CCampaign& campaign, Corvath::FsFile& file) : m_Campaign(campaign), m_File(file) {}

    // False, with an error logged, when a write failed.
    bool Write();

private:
    void WriteSection(uint32_t slot);
    void WriteIdentity();
    void WriteShop();
    void WritePlayers();
    void WriteLevels();
    void WritePaths();
    void WriteObjectives();
    void WriteComponents();
    void WriteTriggers();

    const CCampaign& m_Campaign;
    Corvath::FsFile& m_File;
};

#pragma once

#include <cstdint>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CMission;

// Writes a mission as a file of the current version: the header with zero offsets, the sections in slot
// order, then the header again with their offsets. Every write is checked.
class CMissionWriter
{
public:
    CMissionWriter(CMission& mission, Corvath::FsFile& file) : m_Mission(mission), m_File(file) {}

    // False, with an error logged, when a write failed.
    bool Write();

private:
    void WriteSection(uint32_t slot);
    void WriteInfo();
    void WriteCampaign();
    void WriteObjectSets();
    void WriteMap();
    void WriteCamera();
    void WritePlayers();
    void WriteObjects();
    void WriteRegions();
    void WriteTimers();
    void WriteVariables();
    void WriteTriggers();
    void WriteObjectives();
    void WriteForces();
    void WriteSettings();
    void WriteElements();

    CMission& m_Mission;
    Corvath::FsFile& m_File;
};

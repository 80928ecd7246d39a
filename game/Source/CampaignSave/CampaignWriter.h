#pragma once

#include <cstdint>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CCampaign;
class CComponent;
class IGameObject;

// Writes a campaign as a file of the current version: the header with zero offsets, the sections in their
// file order, then the header again with their offsets. Every write is checked.
class CCampaignWriter
{
public:
    CCampaignWriter(const CCampaign& campaign, Corvath::FsFile& file) : m_Campaign(campaign), m_File(file) {}

    // False, with an error logged, when a write failed.
    bool Write();

private:
    void WriteSection(uint32_t slot);
    void WriteInfo();
    void WriteMissions();
    void WriteObjectSets();
    void WriteLevels();
    void WriteStart();
    void WritePaths();
    void WriteMap();
    void WriteObjects();
    void WriteObject(const IGameObject& object);
    void WriteVariables();
    void WriteTriggers();
    void WriteTimers();
    void WriteSettings();
    void WriteElements();
    void WriteComponents();
    // CampaignComponentWriter.cpp
    void WriteComponent(const CComponent& component);
    void WriteKindPart(const CComponent& component);

    const CCampaign& m_Campaign;
    Corvath::FsFile& m_File;
};

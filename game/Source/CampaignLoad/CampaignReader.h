#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CCampaign;
class CComponent;
class CHullComponent;
class CTurretComponent;
class CActiveArtifactComponent;
struct SCampaignLevel;
struct SCampaignLevelMission;
struct SCampaignLayout;

// One record of the Objects section; the placement only for a physical object.
struct SCampaignObjectRecord
{
    uint32_t m_TypeTag = 0;
    uint32_t m_DefinitionId = 0;
    uint32_t m_InstanceId = 0;
    std::string m_Name;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    float m_Angle = 0.0f;
    float m_Scale = 1.0f;
    std::string m_AIScript;
};

// Reads a campaign file of any version into the campaign, section by section in file order, in the layout
// of the file's version; a failing section ends the read and leaves what was read so far. Counts are bounded
// by the campaign's limits and by the bytes left, so a hostile file fails with a logged error instead of
// allocating for what it claims.
class CCampaignReader
{
public:
    CCampaignReader(CCampaign& campaign, Corvath::FsFile& file) : m_Campaign(campaign), m_File(file) {}

    bool Read();

private:
    bool ReadSections();
    bool ReadSection(uint32_t slot);
    bool Fail(const char* what) const;
    // Older files log nothing.
    void LogStep(const char* text) const;
    // A list's count; false, logged, when it is cut short, above the limit, or more records of at least
    // leastBytes each than the bytes left hold.
    bool ReadCount(uint32_t& count, uint64_t limit, uint64_t leastBytes, const char* what);

    bool ReadInfo();
    bool ReadMissions();
    bool ReadObjectSets();
    bool ReadLevels();
    bool ReadLevel(SCampaignLevel& level);
    bool ReadLevelSlots(SCampaignLevel& level);
    // The slot refers to the pack's mission at its path, with a summary of each of the mission's objectives.
    void AttachMission(uint32_t levelId, SCampaignLevelMission& slot) const;
    bool ReadStart();
    bool ReadPaths();
    void ConnectPaths();
    bool ReadMap();
    // CampaignObjectReader.cpp
    bool ReadObjects();
    void PlaceObject(const SCampaignObjectRecord& record);
    bool ReadVariables();
    bool ReadTriggers();
    bool ReadTimers();
    bool ReadSettings();
    bool ReadStartingComponents();
    bool ReadElements();

    // CampaignComponentReader.cpp
    bool ReadComponents();
    std::unique_ptr<CComponent> ReadComponent();
    bool ReadHull(CHullComponent& hull);
    bool ReadTurret(CTurretComponent& turret);
    bool ReadArtifact(CActiveArtifactComponent& artifact);

    CCampaign& m_Campaign;
    Corvath::FsFile& m_File;
    // The file's version's; set once the header is read.
    const SCampaignLayout* m_Layout = nullptr;
    std::vector<uint32_t> m_Sections;
};

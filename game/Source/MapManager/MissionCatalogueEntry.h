#pragma once

#include "Core/MapEntry.h"
#include "Core/MissionEntry.h"
#include "MapManager/MapPackFile.h"
#include "MissionLoad/MissionSummary.h"

#include <string>

class CCampaignCatalogueEntry;

// The catalogue's entry of one mission file, "/Missions/<name>.xmap", in its campaign's pack, with the
// summary it was listed by.
class CMissionCatalogueEntry final : public IMapEntry, public IMissionEntry
{
public:
    CMissionCatalogueEntry(const CCampaignCatalogueEntry& campaign, std::string innerPath);

    static std::string InnerPathOf(const std::string& name) { return "/Missions/" + name + ".xmap"; }

    std::string GetInnerPath() const override { return m_InnerPath; }
    // The inner path without "/Missions/", or the whole inner path when it lies elsewhere.
    std::string GetName() const override;
    size_t GetObjectiveCount() const override { return m_Summary.m_Objectives.size(); }
    const SObjective* GetObjective(size_t index) const override;

    Corvath::FsFile* Open(EAccess access) override;
    bool Close() override;
    // The whole pack is copied, as the campaign's backup is.
    bool Backup() override;

    // Renames the file inside the pack to the mission's new name; false when a mission of that name exists
    // or the pack cannot be written.
    bool Rename(const std::string& name);
    bool Delete();
    // Reads the summary from the file; false when it is no mission file.
    bool ReadSummary(const ICampaignFinder* campaigns);

    const SMissionSummary& GetSummary() const { return m_Summary; }
    const CCampaignCatalogueEntry& GetCampaign() const { return m_Campaign; }
    bool IsOpen() const { return m_File.IsOpen(); }

private:
    const CCampaignCatalogueEntry& m_Campaign;
    std::string m_InnerPath;
    SMissionSummary m_Summary;
    CMapPackFile m_File;
};

#pragma once

#include "Campaign/CampaignEntry.h"
#include "CampaignLoad/CampaignSummary.h"
#include "MapManager/CampaignSaveEntry.h"
#include "MapManager/MapPackFile.h"
#include "MapManager/MissionCatalogueEntry.h"

#include <memory>
#include <string>
#include <vector>

class ICampaignFinder;

// The catalogue's entry of one campaign pack: "/Campaign.xcam" in the pack, the pack's missions in
// case-insensitive order of their inner paths, and the saved games listed for it.
class CCampaignCatalogueEntry final : public ICampaignEntry
{
public:
    static constexpr const char* kInnerPath = "/Campaign.xcam";
    // Bounds of one pack's listing: a hostile pack cannot make the catalogue endless.
    static constexpr size_t kMaxMissions = 4096;
    static constexpr size_t kMaxSaves = 4096;

    CCampaignCatalogueEntry(std::string folder, std::string fileName);

    const std::string& GetName() const override { return m_Info.m_Title; }
    const std::string& GetAuthor() const override { return m_Info.m_Author; }
    const std::string& GetDescription() const override { return m_Info.m_Description; }
    const std::string& GetFileName() const override { return m_FileName; }
    std::string GetPackPath() const override { return MapPackPath(m_Folder, m_FileName); }
    const std::string& GetFolder() const { return m_Folder; }

    Corvath::FsFile* Open(bool create, bool writable) override;
    bool Close() override;
    bool Backup() override;
    const IMissionEntry* FindMission(const std::string& innerPath) const override;
    IMapEntry* FindMissionFile(const std::string& innerPath) const override;
    void SetBuiltIn(bool builtIn) override { m_BuiltIn = builtIn; }
    bool IsBuiltIn() const override { return m_BuiltIn; }
    void SetFolder(const std::string& folder) override { m_Folder = folder; }

    // Reads the summary and lists the pack's missions whose summaries read; false when the campaign file
    // does not open or read.
    bool ReadListing(const ICampaignFinder* campaigns);
    // Lists the saved games of the campaign's save folder that read, and, when the campaign asks for it, only
    // those saved from the pack as it is now.
    void ListSaves();
    // Whether the pack is open, or a mission of it is.
    bool IsOpen() const;

    SCampaignInfo& Info() { return m_Info; }
    const SCampaignInfo& GetInfo() const { return m_Info; }

    size_t GetMissionCount() const { return m_Missions.size(); }
    // Null out of range.
    CMissionCatalogueEntry* GetMission(size_t index) const;
    // Inserted in order of inner paths; the entry takes it.
    void AddMission(std::unique_ptr<CMissionCatalogueEntry> mission);
    // Takes the mission out of the list and frees it; nothing when it is not this campaign's.
    void RemoveMission(const CMissionCatalogueEntry& mission);
    void SortMissions();

    size_t GetSaveCount() const { return m_Saves.size(); }
    const SCampaignSaveEntry* GetSave(size_t index) const;
    // Deletes the saved game's file and its entry; false when it is not this campaign's or the file stays.
    bool DeleteSave(const SCampaignSaveEntry& save);

    // Moves the pack file to the new name with ".game" in the same folder; false when a file of that name
    // exists, the pack is open or the move fails.
    bool Rename(const std::string& name);
    bool Delete();

private:
    CMissionCatalogueEntry* FindListedMission(const std::string& innerPath) const;
    std::vector<std::string> ListMissionPaths() const;
    bool ReadSave(const std::string& folder, const std::string& fileName, const CampaignDigest* digest);

    std::string m_Folder;
    std::string m_FileName;
    bool m_BuiltIn = false;
    SCampaignInfo m_Info;
    std::vector<std::unique_ptr<CMissionCatalogueEntry>> m_Missions;
    std::vector<std::unique_ptr<SCampaignSaveEntry>> m_Saves;
    CMapPackFile m_File;
};

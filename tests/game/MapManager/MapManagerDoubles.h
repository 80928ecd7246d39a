/*
 * Builds real campaign packs in a temporary working folder, so that tests can run the catalogue on
 * files. WritePack takes a short description and passes each inner file to WriteInner, which opens
 * the pack, lets a callback write and closes it again. CatalogueSetup lends the same campaign and
 * mission writers to a catalogue, so packs it creates have the same form. Paths are relative, so
 * the work depends on the fixture's working directory staying in place.
 */
#pragma once

// Campaign packs made in a temporary working folder by the game's own writers: the pack layer, the campaign
// file writer and the mission file writer.

#include "MapManager/MapManager.h"
#include "MapManager/MapPackFile.h"

#include "Campaign/Campaign.h"
#include "Mission/Mission.h"

#include "CampaignDoubles.h"
#include "MissionFileDoubles.h"
#include "TempFolder.h"

#include "File/FsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace MapManagerTesting
{

struct SPackedCampaign
{
    std::string m_Title;
    std::vector<std::string> m_Missions;
    bool m_RequireMatchingSave = false;
};

struct SMapManagerFixture
{
    // Fill m_BuiltIns before calling this. The writers capture the fixture, so a catalogue made
    // from the setup must not use them after the fixture has gone.
    SMapManagerSetup CatalogueSetup()
    {
        SMapManagerSetup setup;
        setup.m_BuiltIns = m_BuiltIns;
        setup.m_WriteNewCampaign = [this](Corvath::FsFile& file, const std::string& name) {
            return WriteCampaign(file, {name, {}, false});
        };
        setup.m_WriteNewMission = [this](Corvath::FsFile& file, const std::string& name)
        { return WriteMission(file, name); };
        return setup;
    }

    bool WriteCampaign(Corvath::FsFile& file, const SPackedCampaign& packed)
    {
        std::unique_ptr<CCampaign> campaign = m_Campaigns.MakeCampaign();
        campaign->New();
        campaign->SetName(packed.m_Title);
        campaign->SetRequireMatchingSave(packed.m_RequireMatchingSave);
        return campaign->WriteTo(file);
    }

    bool WriteMission(Corvath::FsFile& file, const std::string& name)
    {
        std::unique_ptr<CMission> mission = m_Missions.MakeFileMission();
        mission->New();
        mission->SetName(name);
        return mission->WriteTo(file);
    }

    // One inner file written into the pack at the path (relative to the working folder), made when missing.
    template <typename Write>
    void WriteInner(const std::string& path, const std::string& innerPath, const Write& write)
    {
        // "Nova.game" has an empty parent and needs no folder, while
        // "Campaigns/Downloads/gamma.game" needs both levels made first.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
        {
            std::filesystem::create_directories(folder);
        }
        CMapPackFile pack;
        Corvath::FsFile* const file = pack.Open(path, innerPath, true, true);
        // A failed ASSERT returns from this function alone, which is why it is void and reports
        // through the test's result.
        ASSERT_NE(file, nullptr) << path << innerPath;
        ASSERT_TRUE(write(*file));
        ASSERT_TRUE(pack.Close());
    }

    // Each file takes its own open and close of the pack: a campaign with two missions is three
    // writes. On an existing pack, files not named here stay.
    void WritePack(const std::string& path, const SPackedCampaign& packed)
    {
        WriteInner(path, "/Campaign.xcam",
                   [&](Corvath::FsFile& file) { return WriteCampaign(file, packed); });
        for (const std::string& mission : packed.m_Missions)
        {
            WriteInner(path, "/Missions/" + mission + ".xmap",
                       [&](Corvath::FsFile& file) { return WriteMission(file, mission); });
        }
    }

    // The names keep the catalogue's order and are not sorted here, so comparing them also checks
    // the sorting.
    static std::vector<std::string> FileNames(const CMapManager& manager)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < manager.GetUserCount(); ++i)
        {
            names.push_back(manager.GetUserCampaign(i)->GetFileName());
        }
        return names;
    }

    static std::vector<std::string> MissionNames(const CCampaignCatalogueEntry& campaign)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < campaign.GetMissionCount(); ++i)
        {
            names.push_back(campaign.GetMission(i)->GetName());
        }
        return names;
    }

    // The folder precedes the guard that needs its root. Destruction runs the other way, so the
    // guard goes before the folder does.
    TempFolder m_Folder;
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    CampaignTesting::SCampaignFixture m_Campaigns;
    MissionFileTesting::SMissionFileFixture m_Missions;
    std::vector<SBuiltInCampaign> m_BuiltIns;
};

} // namespace MapManagerTesting

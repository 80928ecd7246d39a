// The catalogue over the sample packs as the build made them: the built-in campaign is listed by the
// digest the build took from its pack, and a pack that differs by one byte is not.

#include "DataSet.h"
#include "TempFolder.h"

#include "MapManager/BuiltInCampaigns.h"
#include "MapManager/MapManager.h"
#include "MapManager/MissionCatalogueEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class SamplePackCatalogueTest : public ::testing::Test
{
protected:
    // The packs in a working folder of their own, where nothing but them lies below "Data".
    void SetUp() override
    {
        // The packs are copied because one test overwrites its copy, and the built files must stay
        // as they are.
        for (const char* const pack : {"MainMenu.game", "Campaigns/Mendrel.game"})
        {
            m_Folder.WriteFile(std::string("Data/") + pack,
                               DataSet::ReadPlainFile(DataSet::kBuiltFolder / pack));
        }
    }

    // Each call replaces the manager, so the scan sees the files as they are now. Entries taken
    // from an earlier call must not be used after the next one.
    CMapManager& Scanned()
    {
        m_Manager = std::make_unique<CMapManager>(SMapManagerSetup{BuiltInCampaigns(), {}, {}});
        m_Manager->Scan();
        return *m_Manager;
    }

    static std::vector<std::string> MissionNames(const CCampaignCatalogueEntry& campaign)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < campaign.GetMissionCount(); ++i)
        {
            names.push_back(campaign.GetMission(i)->GetName());
        }
        // Sorting keeps the order in which the catalogue holds its missions out of the comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_Folder;
    // Must stay below m_Folder, whose root it needs when it is constructed. It makes relative
    // paths such as "Data/Campaigns/Mendrel.game" lead to the copies.
    ScopedWorkingDirectory m_Working{m_Folder.Root()};
    std::unique_ptr<CMapManager> m_Manager;
};

TEST_F(SamplePackCatalogueTest, MendrelIsListedAsBuiltInWithItsTwoMissions)
{
    const CMapManager& manager = Scanned();
    // Has to stop the test on failure, as the next line takes entry 0.
    ASSERT_EQ(manager.GetBuiltInCount(), 1u);
    const CCampaignCatalogueEntry& mendrel = *manager.GetBuiltIn(0);
    EXPECT_TRUE(mendrel.IsBuiltIn());
    EXPECT_EQ(mendrel.GetName(), "Mendrel");
    EXPECT_EQ(mendrel.GetPackPath(), "Data/Campaigns/Mendrel.game");
    EXPECT_EQ(MissionNames(mendrel), (std::vector<std::string>{"DroneField.xmap", "Maze.xmap"}));
    // Neither pack may turn up as a user campaign as well.
    EXPECT_EQ(manager.GetUserCount(), 0u);
}

TEST_F(SamplePackCatalogueTest, TheMainMenuCampaignHoldsItsOneMission)
{
    const CCampaignCatalogueEntry* const menu = Scanned().GetMainMenuCampaign();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetName(), "Main Menu");
    EXPECT_EQ(MissionNames(*menu), std::vector<std::string>{"MainMenu.xmap"});
}

TEST_F(SamplePackCatalogueTest, OneChangedByteAnywhereInThePackHidesTheCampaign)
{
    const std::string built = *m_Folder.ReadFile("Data/Campaigns/Mendrel.game");
    // With at least three bytes the three offsets differ: a size of 3 gives 0, 1 and 2, while a
    // size of 2 would give 0, 1 and 1.
    ASSERT_GT(built.size(), 2u);
    struct SRow
    {
        const char* m_Name;
        size_t m_Offset;
    };
    const SRow rows[] = {
        {"the first byte", 0}, {"a middle byte", built.size() / 2}, {"the last byte", built.size() - 1}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        std::string changed = built;
        // Flipping the lowest bit changes any byte, whatever its value: 0x50 becomes 0x51. Each
        // row starts from the built bytes, so exactly one byte differs.
        changed[row.m_Offset] = static_cast<char>(changed[row.m_Offset] ^ 0x01);
        m_Folder.WriteFile("Data/Campaigns/Mendrel.game", changed);
        EXPECT_EQ(Scanned().GetBuiltInCount(), 0u);
    }
    // Shows that the changed byte hid the campaign, and not the rewriting of the file.
    m_Folder.WriteFile("Data/Campaigns/Mendrel.game", built);
    EXPECT_EQ(Scanned().GetBuiltInCount(), 1u) << "the built bytes again";
}

} // namespace

// Campaign files of the older versions, from the test-side writer of their layouts: what each version
// holds and lacks, and that an older file saved again is written in the current version.

#include "Campaign/CampaignLevelMission.h"
#include "Component/TurretComponent.h"
#include "Map/Map.h"

#include "CampaignDoubles.h"
#include "CampaignVersionBytes.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Builds campaign files of older versions in memory, reads them and checks what the campaign then
// holds, so each layout difference shows as a stored value or as a default. A test takes the
// smallest sections of a version, swaps in the ones it is about and gives the file builder the
// same version number, which fixes the header's length. Single reads go into the shared m_Read;
// tests that loop over versions make a new campaign for each pass, so no state carries over. The
// last test also writes the campaign and reads the result back.
class CampaignVersionsTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // m_ObjectSets has to be set before MakeCampaign runs, so that m_Read is made with the
    // recorder in place.
    std::unique_ptr<CCampaign> MakeCampaignWithSets()
    {
        m_ObjectSets = &m_Sets;
        return MakeCampaign();
    }

    bool Read(const CampaignSections& sections, const uint32_t version)
    {
        return ReadCampaignBytes(*m_Read, CampaignFile(sections, version));
    }

    // Declared before m_Read, whose initialiser takes the address of m_Sets; members are destroyed
    // in reverse order, so the recorder also outlives the campaign.
    CRecordingCampaignSets m_Sets;
    std::unique_ptr<CCampaign> m_Read = MakeCampaignWithSets();
};

class CampaignEveryVersionTest : public CampaignVersionsTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(CampaignEveryVersionTest, TheSmallestFileReadsInItsVersionsLayout)
{
    const uint32_t version = GetParam();
    CEchoedLog log;
    ASSERT_TRUE(Read(SmallestSectionsOf(version), version));
    EXPECT_EQ(m_Read->GetName(), "C");
    EXPECT_EQ(m_Read->GetDescription(), "D");
    EXPECT_TRUE(log.Contains("Done Loading Campaign!"));
    EXPECT_EQ(log.Contains("Loading Info"), version >= 4) << "older readers log nothing";
    EXPECT_EQ(log.Contains("Loading Components"), version >= 8);
    // From version 8 on the file does have a Components section, but its count is 0, and the
    // campaign still ends up with the game's definitions.
    EXPECT_EQ(m_Read->GetComponents().size(), version == 1 ? 0u : m_Definitions.size())
        << "the game's definitions in a file without its own, but for version 1";
    using Loaded = std::vector<std::pair<uint32_t, std::string>>;
    // The recorder notes a set asked for by name under slot 1. From version 9 on, an empty list in
    // the file loads no set at all.
    const Loaded expected = version <= 8 ? Loaded{{1, "Objects/Mendrel.pak"}} : Loaded{};
    EXPECT_EQ(m_Sets.m_Loaded, expected) << "files without object sets use the default set";
}

INSTANTIATE_TEST_SUITE_P(Versions, CampaignEveryVersionTest, ::testing::Range(1u, 13u));

TEST_F(CampaignVersionsTest, TheInfoGrowsTheDifficultiesThenTheMatchingSaveFlag)
{
    const struct
    {
        uint32_t m_Version;
        bool m_Matching;
        uint32_t m_Mask;
        const char* m_FirstName;
    } rows[] = {
        {4, false, 31, "Very Easy"},
        {5, false, 5, "Novice"},
        {6, true, 5, "Novice"},
        {11, true, 5, "Novice"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Version);
        CampaignSections sections = SmallestSectionsOf(row.m_Version);
        std::string& info = sections[0];
        // Cuts the Info back to its three texts of 2 bytes each and rebuilds the rest in file
        // order, flag before mask. Were a flag expected in version 5, the mask 5 would be taken
        // for it and the 4 for the mask.
        info.resize(6);
        if (row.m_Version >= 6)
        {
            PutU32(info, 1);
        }
        if (row.m_Version >= 5)
        {
            PutU32(info, 5);
            PutU32(info, 4);
            for (const char* name : {"Novice", "B", "C", "D", "E"})
            {
                PutText(info, name);
            }
        }
        auto campaign = MakeCampaign();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, CampaignFile(sections, row.m_Version)));
        EXPECT_EQ(campaign->RequiresMatchingSave(), row.m_Matching);
        EXPECT_EQ(campaign->GetDifficultyMask(), row.m_Mask);
        EXPECT_EQ(campaign->GetDifficultyName(0), row.m_FirstName);
        EXPECT_EQ(campaign->GetName(), "C");
    }
}

TEST_F(CampaignVersionsTest, AVersionOneFileHasTenOffsetsAndNoLaterSections)
{
    CampaignSections sections = SmallestSectionsOf(1);
    // The slot id 0x00050002 has 5 in its upper half although the level is 7; reading keeps the
    // lower half 2 and puts in the 7. Side 0 names path 3, which lies in the later Paths section.
    sections[3] = ListBytes({LevelBytesOf(1, 7, {{0x00050002, "/Missions/a.xmap"}}, {SSideBytes{3, 0}})});
    sections[5] = ListBytes({PathBytesOf(1, 3, 4)});
    const std::string bytes = CampaignFile(sections, 1);
    // The first offset follows the 12 leading bytes, and ten offsets end at 12 + 10 * 4 = 52 =
    // 0x34.
    ASSERT_EQ(bytes.substr(12, 4), std::string("\x34\0\0\0", 4)) << "Info right after ten offsets";
    // Differs from the 500 of the smallest Settings, so it shows whether the reader touched the
    // shop.
    m_Read->GetShop().m_StartingMoney = 1234;
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, bytes));
    EXPECT_EQ(m_Read->GetShop().m_StartingMoney, 1234u) << "no Settings section";
    EXPECT_TRUE(m_Read->GetComponents().empty());
    const SCampaignLevel& level = *m_Read->FindLevel(7);
    EXPECT_EQ(level.m_State, SCampaignLevel::kVisible);
    ASSERT_EQ(level.GetMissionCount(), 1u);
    EXPECT_EQ(level.GetMission(0)->m_Id, 0x00070002u) << "the slot takes its level's id";
    const SCampaignPath& path = *m_Read->FindPath(3);
    EXPECT_EQ(path.m_EnabledColour, 0x11111111u);
    EXPECT_EQ(path.m_DisabledColour, SCampaignPath::kDisabledColour) << "not stored in version 1";
    EXPECT_EQ(level.m_Sides[0].m_Path, &path);
    // These are defaults, as the map of this version lacks the twenty backdrop bytes; the current
    // smallest map stores a rotation flag of 1 there.
    EXPECT_EQ(m_Read->GetMap()->GetBackdropMode(), EBackdropMode::Stationary);
    EXPECT_EQ(m_Read->GetMap()->GetBackdropSpeed(), 1.0f);
    EXPECT_FALSE(m_Read->GetMap()->GetBackdropRotateZ());
}

TEST_F(CampaignVersionsTest, AVersionTwoLevelIsVisibleAndItsSettingsHaveNoStartingComponents)
{
    CampaignSections sections = SmallestSectionsOf(2);
    sections[3] = ListBytes({LevelBytesOf(2, 7, {{0x00050002, ""}})});
    sections[5] = ListBytes({PathBytesOf(2, 3, 4)});
    m_Read->GetShop().m_StartingMoney = 1234;
    ASSERT_TRUE(Read(sections, 2));
    const SCampaignLevel& level = *m_Read->FindLevel(7);
    EXPECT_EQ(level.m_State, SCampaignLevel::kVisible);
    EXPECT_EQ(level.GetMission(0)->m_Id, 0x00070002u);
    EXPECT_EQ(m_Read->FindPath(3)->m_DisabledColour, 0x22222222u);
    EXPECT_EQ(m_Read->GetShop().m_StartingMoney, 500u);
    EXPECT_EQ(m_Read->GetShop().m_InventorySize, 50u);
    EXPECT_TRUE(m_Read->GetShop().m_AllowSelect) << "the flags follow the inventory size directly";
    // Had the reader looked for a count after the inventory size, it would have taken the first
    // flag, a 1, for it.
    EXPECT_EQ(m_Read->GetStartingComponentCount(), 0u);
}

TEST_F(CampaignVersionsTest, AVersionThreeLevelHasItsState)
{
    CampaignSections sections = SmallestSectionsOf(3);
    sections[3] = ListBytes({LevelBytesOf(3, 7, {})});
    ASSERT_TRUE(Read(sections, 3));
    EXPECT_EQ(m_Read->FindLevel(7)->m_State, SCampaignLevel::kHidden);
}

TEST_F(CampaignVersionsTest, AVersionSevenFileGetsTheGamesDefinitionsEveryOneAvailable)
{
    // Switched off first, so that a plain copy would fail the test: the reader has to make each
    // copy available itself.
    for (const auto& definition : m_Definitions)
    {
        definition->GetDesc().m_Available = false;
    }
    ASSERT_TRUE(Read(SmallestSectionsOf(7), 7));
    ASSERT_EQ(m_Read->GetComponents().size(), m_Definitions.size());
    for (size_t i = 0; i < m_Definitions.size(); ++i)
    {
        SCOPED_TRACE(m_Definitions[i]->GetDesc().m_Name);
        EXPECT_EQ(m_Read->GetComponents()[i]->GetDesc().m_Name, m_Definitions[i]->GetDesc().m_Name);
        EXPECT_TRUE(m_Read->GetComponents()[i]->GetDesc().m_Available);
        EXPECT_NE(m_Read->GetComponents()[i].get(), m_Definitions[i].get()) << "a copy";
    }
}

// The files store gravity 0 and spring 2.5, unlike the defaults true and 4.0, so each row tells a
// value that was read from one that was filled in. The flag is stored from version 10, the spring
// from version 11.
TEST_F(CampaignVersionsTest, CannonGravityAndTheGravitySpringComeWithTheirVersions)
{
    const struct
    {
        uint32_t m_Version;
        bool m_Gravity;
        float m_Spring;
    } rows[] = {
        {8, true, 4.0f}, {9, true, 4.0f}, {10, false, 4.0f}, {11, false, 2.5f}, {12, false, 2.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Version);
        CampaignSections sections = SmallestSectionsOf(row.m_Version);
        sections[13] =
            ListBytes({TurretBytesOf(row.m_Version, 40), ComponentBytesOf(row.m_Version, 2, 41, "E")});
        auto campaign = MakeCampaign();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, CampaignFile(sections, row.m_Version)));
        ASSERT_EQ(campaign->GetComponents().size(), 2u);
        const auto& turret = dynamic_cast<const CTurretComponent&>(*campaign->FindComponent(40));
        ASSERT_EQ(turret.GetCannonCount(), 1);
        EXPECT_EQ(turret.GetCannon(0)->m_Gravity, row.m_Gravity);
        EXPECT_EQ(turret.GetCannon(0)->m_Rate, 0.25f);
        // The equations directly follow the place of the gravity flag. A reader that expected the
        // flag before version 10 would swallow "t" and "0" with their terminators, exactly 4
        // bytes.
        EXPECT_EQ(turret.GetCannon(0)->m_EquationX, "t");
        for (const auto& component : campaign->GetComponents())
        {
            EXPECT_EQ(component->GetDesc().m_Stats.m_GravitySpring, row.m_Spring);
            EXPECT_EQ(component->GetDesc().m_Stats.m_GravityLength, 1.0f);
        }
    }
}

// Records of an older layout are shorter; their counts are measured against the bytes left by the
// version's own least record.
TEST_F(CampaignVersionsTest, ManyLeanRecordsOfAnOlderLayoutFitTheBytesLeft)
{
    constexpr uint32_t kCount = 200;
    std::string lean;
    PutU32(lean, 0);
    PutText(lean, "");
    // A version 2 level has no state: three position floats, a slot count of 0 and four sides of
    // two words are 12 words. With id and empty name that is 4 + 1 + 48 = 53 bytes, against 57
    // from version 3 on.
    for (int word = 0; word < 3 + 1 + 8; ++word)
    {
        PutU32(lean, 0);
    }
    std::vector<std::string> levels;
    std::vector<std::string> paths;
    std::vector<std::string> engines;
    for (uint32_t i = 1; i <= kCount; ++i)
    {
        levels.push_back(lean);
        levels.back().replace(0, 4, std::string(reinterpret_cast<const char*>(&i), 4));
        paths.push_back(PathBytesOf(1, i, 0));
        paths.back().replace(4, 5, std::string(1, '\0'));
        engines.push_back(ComponentBytesOf(8, 2, i, ""));
    }
    const struct
    {
        uint32_t m_Version;
        size_t m_Slot;
        std::vector<std::string> m_Records;
    } rows[] = {{2, 3, levels}, {1, 5, paths}, {8, 13, engines}};
    // The 200 levels take 10600 bytes and 112 more follow. Measured at 57 bytes a record the count
    // would need 11400 and look too large for the file. Likewise a path here takes 17 bytes, not
    // 21, and an engine 86, not 90.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Version);
        CampaignSections sections = SmallestSectionsOf(row.m_Version);
        sections[row.m_Slot] = ListBytes(row.m_Records);
        auto campaign = MakeCampaign();
        EXPECT_TRUE(ReadCampaignBytes(*campaign, CampaignFile(sections, row.m_Version)));
    }
}

TEST_F(CampaignVersionsTest, AnOlderFileSavedAgainIsWrittenInTheCurrentVersion)
{
    CampaignSections sections = SmallestSectionsOf(2);
    sections[3] = ListBytes({LevelBytesOf(2, 7, {{0x00050002, "/Missions/a.xmap"}}, {SSideBytes{3, 1}})});
    sections[5] = ListBytes({PathBytesOf(2, 3, 5)});
    ASSERT_TRUE(Read(sections, 2));
    bool written = false;
    const std::string upgraded = WrittenCampaign(*m_Read, &written);
    ASSERT_TRUE(written);
    ASSERT_GE(upgraded.size(), 68u);
    // The version is the third word of the header and must now be 12, not the 2 that was read.
    EXPECT_EQ(upgraded.substr(8, 4), std::string("\x0C\0\0\0", 4));
    auto again = MakeCampaign();
    ASSERT_TRUE(ReadCampaignBytes(*again, upgraded));
    const SCampaignLevel& level = *again->FindLevel(7);
    // The old file held no state and another upper half in the slot id, so what the reader filled
    // in has to survive the writing.
    EXPECT_EQ(level.m_State, SCampaignLevel::kVisible);
    EXPECT_EQ(level.GetMission(0)->m_Id, 0x00070002u);
    EXPECT_EQ(level.GetMission(0)->m_MissionPath, "/Missions/a.xmap");
    const SCampaignPath& path = *again->FindPath(3);
    EXPECT_EQ(path.m_DisabledColour, 0x22222222u);
    EXPECT_EQ(path.m_ControlPoints.size(), 5u);
    EXPECT_EQ(level.m_Sides[0].m_Path, &path);
    EXPECT_EQ(again->GetComponents().size(), m_Definitions.size());
}

} // namespace

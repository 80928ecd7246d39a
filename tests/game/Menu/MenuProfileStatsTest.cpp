/*
 * Checks the functions that turn profile statistics into display text and find which profile leads
 * in each statistic and award. The text, tag and caption tests need no profiles and compare
 * results with tables of literals. The holder tests create three profiles in a temporary working
 * folder, write values into their records and ask for the holders, given as profile indexes or -1
 * for nobody.
 */
#include "TempFolder.h"

#include "Menu/MainMenu/MenuProfileStats.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct SValueRow
{
    const char* name;
    int32_t kind;
    int32_t integer;
    float real;
    const char* own; // the record's own text
    const char* text;
};

// The fields a kind does not use are filled with other values on purpose: a count of 42 must
// ignore the 9.0 and the x beside it. Kinds outside 0 to 6, negative ones included, give an empty
// string.
TEST(StatValueText, EachKindShowsItsValueItsOwnWay)
{
    const SValueRow rows[] = {
        {"count", 0, 42, 9.0f, "x", "42"},
        {"decimal", 1, 7, 2.5f, "x", "2.5"},
        {"time", 2, 0, 3725.5f, "x", "1:02:05.500"},
        {"distance", 3, 0, 12.5f, "x", "12.5 Blocks/s"},
        {"speed", 4, 0, 3.0f, "x", "3 Blocks/s"},
        {"angle", 5, 0, 725.0f, "x", "2 r 5 d"},
        {"text", 6, 3, 1.0f, "Ace of the Maze", "Ace of the Maze"},
        {"text left empty", 6, 3, 1.0f, "", ""},
        {"unknown kind", 9, 3, 1.0f, "x", ""},
        {"negative kind", -1, 3, 1.0f, "x", ""},
    };
    for (const SValueRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SProfileStatistic statistic;
        statistic.m_Kind = row.kind;
        statistic.m_Integer = row.integer;
        statistic.m_Real = row.real;
        statistic.m_Text = row.own;
        EXPECT_EQ(StatValueText(statistic), row.text);
    }
}

// Leading zeros must be kept: without padding 0x0A0B0C0D would come out as the seven digits
// A0B0C0D.
TEST(ProfileColourTag, AlwaysHoldsEightDigitsSoASmallAlphaStillMakesATag)
{
    EXPECT_EQ(ColourTag(0xFF3366CCu), "<0xFF3366CC>");
    EXPECT_EQ(ColourTag(0x0A0B0C0Du), "<0x0A0B0C0D>");
    EXPECT_EQ(ColourTag(0u), "<0x00000000>");
}

TEST(StatisticCaption, BasicAndDerivedStatisticsFindTheirNamesAndPages)
{
    struct SRow
    {
        size_t statistic;
        const char* caption;
        EStatisticPage page;
    };
    const SRow rows[] = {
        {STAT_ENEMIES_KILLED, "Enemies Killed", STAT_PAGE_GENERAL},
        {STAT_PLAY_TIME, "Play Time", STAT_PAGE_ACTIONS},
        {STAT_MONEY_GATHERED, "Money Gathered", STAT_PAGE_FINANCES},
        {STAT_ABILITY_USES, "Ability Uses", STAT_PAGE_ACTIONS},
        {STAT_AVERAGE_DAMAGE_DEALT, "Average Damage Dealt", STAT_PAGE_GENERAL},
        {STAT_AVERAGE_SPEED, "Average Speed", STAT_PAGE_CONTROL},
        {STAT_MISSION_SUCCESS, "Mission Success", STAT_PAGE_MISSIONS},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.caption);
        EXPECT_STREQ(StatisticCaption(row.statistic), row.caption);
        EXPECT_EQ(StatisticPageOf(row.statistic), row.page);
    }
    // One past the last statistic gives an empty string and not a null pointer, so a caller can
    // use the result as text.
    EXPECT_STREQ(StatisticCaption(SPlayerProfile::kStatisticCount), "");
    for (size_t statistic = 0; statistic < SPlayerProfile::kStatisticCount; ++statistic)
    {
        // No statistic belongs to Preferences, which fits the view keeping that box hidden.
        EXPECT_NE(StatisticPageOf(statistic), STAT_PAGE_PREFERENCES) << statistic;
    }
}

// Profiles in a folder of their own, in name order.
class ProfileHoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to exist before the first profile is created, because creating one also
        // saves its file.
        m_Files.MakeFolder("Save/Profiles");
        for (const char* const name : {"Ann", "Bo", "Cy"})
        {
            ASSERT_NE(m_Profiles.CreateProfile(name), nullptr);
        }
    }
    // The mount table is shared by the whole process, so it is emptied here to keep one test's
    // mounts out of the next.
    void TearDown() override { Corvath::FsMountTable::Global().Destroy(); }
    SPlayerProfile& Profile(size_t index) { return *m_Profiles.GetProfile(index); }

    // The order of these members matters. The folder must exist before it becomes the working
    // directory, and the manager is destroyed first, while both are still in place.
    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    CProfileManager m_Profiles;
};

// Statistics and awards follow the same rule, so each row writes its numbers to one of each. With
// 0, 5, 5 the answer is index 1, because a later equal value does not replace the holder.
TEST_F(ProfileHoldersTest, TheGreatestValueAboveZeroHoldsAndTheEarlierProfileKeepsATie)
{
    struct SRow
    {
        const char* name;
        std::vector<int32_t> killed; // Ann, Bo, Cy
        int32_t holder;
    };
    const SRow rows[] = {
        {"all zero", {0, 0, 0}, -1},
        {"a tie of the later two", {0, 5, 5}, 1},
        {"a tie of all", {5, 5, 5}, 0},
        {"the last is greatest", {5, 6, 7}, 2},
        {"negative counts hold nothing", {-3, -1, -2}, -1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (size_t index = 0; index < row.killed.size(); ++index)
        {
            Profile(index).m_Statistics[STAT_ENEMIES_KILLED].m_Integer = row.killed[index];
            Profile(index).m_Awards[4] = row.killed[index];
        }
        const SProfileHolders holders = FindProfileHolders(m_Profiles);
        EXPECT_EQ(holders.statistics[STAT_ENEMIES_KILLED], row.holder);
        EXPECT_EQ(holders.awards[4], row.holder);
    }
}

TEST_F(ProfileHoldersTest, DecimalsCompareAsDecimalsAndTextStatisticsAreNotCompared)
{
    // Cut to whole numbers these three would all be 0 and nobody would hold the record; compared
    // as decimals, 0.5 at index 1 wins.
    Profile(0).m_Statistics[STAT_DAMAGE_DEALT].m_Real = 0.25f;
    Profile(1).m_Statistics[STAT_DAMAGE_DEALT].m_Real = 0.5f;
    Profile(2).m_Statistics[STAT_DAMAGE_DEALT].m_Real = 0.375f;
    Profile(2).m_Statistics[STAT_SHOTS_HIT].m_Kind = 6;
    Profile(2).m_Statistics[STAT_SHOTS_HIT].m_Integer = 50;
    const SProfileHolders holders = FindProfileHolders(m_Profiles);
    EXPECT_EQ(holders.statistics[STAT_DAMAGE_DEALT], 1);
    EXPECT_EQ(holders.statistics[STAT_SHOTS_HIT], -1);
}

} // namespace

// The sample packs the data generator writes with a writer of its own: the game's readers take every file
// of them, and the game's writers write the same bytes back.

#include "SamplePackFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace SamplePacks;

namespace
{

using SamplePackRoundTripTest = SamplePackTest;

TEST_F(SamplePackRoundTripTest, EveryShippedFileReadsAndWritesBackByteForByte)
{
    struct SRow
    {
        const char* m_Name;
        SInnerFile m_File;
        // Chooses the reader and writer: campaign when true, mission when false.
        bool m_Campaign;
    };
    const SRow rows[] = {
        {"the main menu's campaign", {kMainMenu, "/Campaign.xcam"}, true},
        {"the main menu's mission", {kMainMenu, "/Missions/MainMenu.xmap"}, false},
        {"Mendrel", {kMendrel, "/Campaign.xcam"}, true},
        {"Mendrel's drone field", {kMendrel, "/Missions/DroneField.xmap"}, false},
        {"Mendrel's maze", {kMendrel, "/Missions/Maze.xmap"}, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const std::string shipped = ReadInner(row.m_File);
        // ReadInner gives an empty string for a file that does not open, and WrittenBy gives one
        // for a failed write. Without this check two failures would compare as equal.
        ASSERT_FALSE(shipped.empty());
        std::string written;
        if (row.m_Campaign)
        {
            const std::unique_ptr<CCampaign> campaign = ReadCampaign(row.m_File);
            ASSERT_NE(campaign, nullptr);
            written = WrittenBy([&](Corvath::FsFile& file) { return campaign->WriteTo(file); });
        }
        else
        {
            const std::unique_ptr<CMission> mission = ReadMission(row.m_File);
            ASSERT_NE(mission, nullptr);
            written = WrittenBy([&](Corvath::FsFile& file) { return mission->WriteTo(file); });
        }
        // Catches a failed write, and keeps the loop below, bounded by the shipped size alone,
        // inside both strings.
        ASSERT_EQ(written.size(), shipped.size());
        size_t firstDifference = 0;
        // Finds the offset of the first difference, which tells more than two binary strings in a
        // failure message. In a file of 300 bytes that differs at offset 12 the check reads 12
        // against 300; with no difference it reaches 300.
        while (firstDifference < shipped.size() && written[firstDifference] == shipped[firstDifference])
        {
            ++firstDifference;
        }
        EXPECT_EQ(firstDifference, shipped.size()) << "the first byte that differs";
    }
}

} // namespace

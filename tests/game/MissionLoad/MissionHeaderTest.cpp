// The header of a mission file: what is refused, and the progress lines the reader logs.

#include "GoldenMission.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Works on its own copy, so each case differs from the golden bytes in a single word and the
// golden string stays intact.
std::string WithWord(std::string bytes, const size_t offset, const uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
    return bytes;
}

class MissionHeaderTest : public ::testing::Test, protected SMissionFileFixture
{
};

TEST_F(MissionHeaderTest, TheGoldenBytesReadIntoTheMission)
{
    const auto mission = MakeFileMission();
    ASSERT_TRUE(ReadBytes(*mission, GoldenMissionBytes()));
    EXPECT_EQ(mission->GetName(), "M");
    EXPECT_EQ(mission->GetAuthor(), "A");
    EXPECT_EQ(mission->GetDescription(), "");
    // The golden file names "NewMap.Creation", while the finder knows only "Story.game"; an
    // unknown campaign leaves the pointer null and does not fail the read.
    EXPECT_EQ(mission->GetInfo().m_Campaign, nullptr);
    EXPECT_EQ(mission->GetBannerText(CMission::kBannerReady), "");
    EXPECT_EQ(mission->GetAmbientColour(), 0xFF323232u);
    // The file holds the light as the word 0xFFFF0000, whose red byte of 255 reads as 1.0.
    EXPECT_FLOAT_EQ(mission->GetDirectionalLightColor().r, 1.0f);
    EXPECT_FLOAT_EQ(mission->GetDirectionalLightColor().g, 0.0f);
    EXPECT_EQ(mission->GetForceName(7), "Players");
    EXPECT_TRUE(m_Sets.m_Loaded.empty());
}

TEST_F(MissionHeaderTest, ForeignOrDamagedHeadersAreRefused)
{
    const std::string golden = GoldenMissionBytes();
    struct SCase
    {
        const char* m_Name;
        std::string m_Bytes;
        bool m_LogsDone;
    };
    // The last column tells two refusals apart: a file too short for its three header words or
    // with a foreign magic ends without the closing log line, while a wrong second word or version
    // still logs it.
    const SCase cases[] = {
        {"under 12 bytes", golden.substr(0, 11), false},
        {"second word 1", WithWord(golden, 4, 1), true},
        {"version 0", WithWord(golden, 8, 0), true},
        {"version 26", WithWord(golden, 8, 26), true},
        {"a campaign file's magic", "XC01" + golden.substr(4), false},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.m_Name);
        EchoedLog log;
        const auto mission = MakeFileMission();
        EXPECT_FALSE(ReadBytes(*mission, row.m_Bytes));
        log.Text();
        EXPECT_TRUE(log.Contains("Loading Mission: "));
        EXPECT_EQ(log.Contains("Done Loading Mission!"), row.m_LogsDone);
        // No case gets as far as the section offsets, so nothing in a refused file is followed.
        EXPECT_FALSE(log.Contains("Loading TOC"));
    }
}

TEST_F(MissionHeaderTest, TheReaderLogsEachSectionInOrder)
{
    EchoedLog log;
    CMemoryMapEntry entry;
    const auto mission = MakeFileMission();
    // The entry only supplies the path for the first log line; the bytes are handed over directly
    // and it is never opened.
    mission->SetEntry(&entry);
    // The result is checked last, so that a failed read first shows which section's line is
    // missing.
    const bool read = ReadBytes(*mission, GoldenMissionBytes());
    const std::string& text = log.Text();
    size_t place = 0;
    for (const char* const line :
         {"Loading Mission: /Missions/Test.xmap", "Loading TOC", "Loading Info", "Loading Campaign",
          "Loading Object Sets", "Loading Map", "Loading Camera", "Loading Players", "Loading Objects",
          "Loading Regions", "Loading Timers", "Loading Variables", "Loading Triggers", "Loading Objectives",
          "Loading Forces", "Loading Settings", "Loading Elements", "Done Loading Mission!"})
    {
        SCOPED_TRACE(line);
        // Each search starts where the line before it was found, so a line that was logged too
        // early is not found and fails the test.
        const size_t found = text.find(line, place);
        ASSERT_NE(found, std::string::npos);
        place = found;
    }
    EXPECT_TRUE(read);
}

TEST_F(MissionHeaderTest, AFileCutInsideASectionFailsAndKeepsWhatWasRead)
{
    const auto mission = MakeFileMission();
    // Everything up to the middle of the forces.
    EXPECT_FALSE(ReadBytes(*mission, GoldenMissionBytes().substr(0, 300)));
    EXPECT_EQ(mission->GetName(), "M");
    // The forces run from byte 245 to 565 and the banners come after them, so a cut at 300 never
    // reaches them. "READY" is what the mission had before the read; the whole golden file would
    // have made it empty.
    EXPECT_EQ(mission->GetBannerText(CMission::kBannerReady), "READY");
}

} // namespace

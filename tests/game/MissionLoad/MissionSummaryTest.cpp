// The short read the map catalogue lists missions by.

#include "MissionLoad/MissionSummary.h"
#include "GoldenMission.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Checks the short summary read on bytes held in memory. ReadSummary copies the bytes into a
// memory file, runs ReadMissionSummary on it and keeps the result until the file is closed, so a
// failed read closes it too. One test summarises a mission that was just written, the other feeds
// in golden bytes that were cut or altered.
bool ReadSummary(const std::string& bytes, SMissionSummary& summary, const ICampaignFinder* campaigns)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = ReadMissionSummary(*file, summary, campaigns);
    file->Close();
    return read;
}

class MissionSummaryTest : public ::testing::Test, protected SMissionFileFixture
{
};

TEST_F(MissionSummaryTest, TheSummaryHoldsNameAuthorDescriptionCampaignAndObjectives)
{
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    // Set after the golden values are in place, so this is the description that gets written.
    mission->SetDescription("About it");
    mission->SetCampaign(&m_Campaigns.m_Entry);
    for (const char* const name : {"First", "Second"})
    {
        SObjective& objective = *mission->CreateObjective();
        objective.m_Name = name;
        objective.m_Complete = true;
    }
    SMissionSummary summary;
    ASSERT_TRUE(ReadSummary(WrittenBytes(*mission), summary, &m_Campaigns));
    EXPECT_EQ(summary.m_Info.m_Name, "M");
    EXPECT_EQ(summary.m_Info.m_Author, "A");
    EXPECT_EQ(summary.m_Info.m_Description, "About it");
    EXPECT_EQ(summary.m_Info.m_Campaign, &m_Campaigns.m_Entry);
    ASSERT_EQ(summary.m_Objectives.size(), 2u);
    EXPECT_EQ(summary.m_Objectives[1]->m_Name, "Second");
    // Objectives are numbered from 1 in order of creation, so the second has id 2.
    EXPECT_EQ(summary.m_Objectives[1]->m_Id, 2);
    EXPECT_TRUE(summary.m_Objectives[1]->m_Complete);
}

TEST_F(MissionSummaryTest, ForeignDamagedOrCutFilesHaveNoSummary)
{
    const std::string golden = GoldenMissionBytes();
    std::string reserved = golden;
    // Byte 4 is the low byte of the second word, which thereby becomes 1.
    reserved[4] = 1;
    std::string manyObjectives = golden;
    // Raises the objective count to 9, which the reader must refuse.
    manyObjectives[241] = 9;
    const std::pair<const char*, std::string> rows[] = {
        {"under 12 bytes", golden.substr(0, 8)},
        {"a campaign file", "XC01" + golden.substr(4)},
        {"second word 1", reserved},
        {"a cut table", golden.substr(0, 40)},
        {"cut before the objectives", golden.substr(0, 240)},
        {"nine objectives", manyObjectives},
    };
    for (const auto& [name, bytes] : rows)
    {
        SCOPED_TRACE(name);
        SMissionSummary summary;
        EXPECT_FALSE(ReadSummary(bytes, summary, &m_Campaigns));
        // Each row has a fresh summary, so an objective found here would come from the failed
        // read.
        EXPECT_TRUE(summary.m_Objectives.empty());
    }
}

} // namespace

// Saving and loading a mission through its catalogue entry.

#include "GoldenMission.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Adds nothing of its own; it joins the test framework's base to the shared mission helpers.
class MissionSaveTest : public ::testing::Test, protected SMissionFileFixture
{
};

TEST_F(MissionSaveTest, WithoutAnEntryNeitherSaveNorLoadHappens)
{
    const auto mission = MakeFileMission();
    EXPECT_FALSE(mission->Save());
    // Even with leave to make a new mission, a load needs an entry first, and the name stays
    // empty.
    EXPECT_FALSE(mission->Load(true));
    EXPECT_EQ(mission->GetName(), "");
}

TEST_F(MissionSaveTest, AMissionWhoseBackupFailsIsNotWritten)
{
    CMemoryMapEntry entry;
    *entry.m_Bytes = "old file";
    entry.m_BackupWorks = false;
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    mission->SetEntry(&entry);
    EXPECT_FALSE(mission->Save());
    EXPECT_EQ(*entry.m_Bytes, "old file");
    // No open at all: the save gives up before it touches the file, so the old bytes cannot be
    // lost.
    EXPECT_EQ(entry.m_Opens, 0);
}

TEST_F(MissionSaveTest, ASaveBacksTheOldFileUpThenWritesTheMissionThatALoadReads)
{
    CMemoryMapEntry entry;
    *entry.m_Bytes = "old file";
    const auto mission = MakeFileMission();
    MakeGoldenMission(*mission);
    mission->SetEntry(&entry);
    ASSERT_TRUE(mission->Save());
    EXPECT_EQ(entry.m_Backups, 1);
    // Holding the old bytes shows that the backup was taken before the file was overwritten.
    EXPECT_EQ(entry.m_Backup, "old file");
    EXPECT_EQ(*entry.m_Bytes, GoldenMissionBytes());

    // A second mission, so the name can come only from the file. Loading with false rules out the
    // fallback to a new mission.
    const auto loaded = MakeFileMission();
    loaded->SetEntry(&entry);
    ASSERT_TRUE(loaded->Load(false));
    EXPECT_EQ(loaded->GetName(), "M");
    // The entry's file was closed again: it opens once more.
    EXPECT_NE(entry.Open(IMapEntry::EAccess::Read), nullptr);
    EXPECT_TRUE(entry.Close());
}

TEST_F(MissionSaveTest, ASaveThatCannotWriteItsFileWholeFails)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Exists;
        // The largest number of bytes the entry accepts; npos sets no practical limit. The mission
        // is not filled in, so even then it must need more than 100 bytes for the second row to
        // hold.
        size_t m_Capacity;
    };
    const SRow rows[] = {{"the file does not open", false, std::string::npos},
                         {"the disk fills up", true, 100}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CMemoryMapEntry entry;
        entry.m_Exists = row.m_Exists;
        entry.m_Capacity = row.m_Capacity;
        const auto mission = MakeFileMission();
        mission->SetEntry(&entry);
        EXPECT_FALSE(mission->Save());
    }
}

TEST_F(MissionSaveTest, AFileThatDoesNotOpenMakesANewMissionOnlyWhenAsked)
{
    CMemoryMapEntry entry;
    entry.m_Exists = false;
    const auto refused = MakeFileMission();
    refused->SetEntry(&entry);
    EXPECT_FALSE(refused->Load(false));
    EXPECT_EQ(refused->GetName(), "");

    const auto made = MakeFileMission();
    made->SetEntry(&entry);
    // The file is still missing, so true can come only from the fallback, whose mark is the
    // default title "Mission".
    EXPECT_TRUE(made->Load(true));
    EXPECT_EQ(made->GetName(), "Mission");
}

} // namespace

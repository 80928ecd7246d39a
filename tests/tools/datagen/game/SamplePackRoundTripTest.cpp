// The sample packs the data generator writes with a writer of its own: the game's readers take every file
// of them, and the game's writers write the same bytes back.

#include "SamplePackFiles.h"

#include "CampaignDoubles.h"
#include "MemoryIoFile.h"
#include "MissionFileDoubles.h"
#include "RecordingGraphics.h"

#include "Campaign/Campaign.h"
#include "Mission/Mission.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace SamplePacks;

namespace
{

// The campaigns the missions name, by their pack's file name.
class CSampleCampaigns final : public ICampaignFinder
{
public:
    const ICampaignEntry* FindCampaign(const std::string& fileName) const override
    {
        for (const MissionFileTesting::CTestCampaignEntry* entry : {&m_MainMenu, &m_Mendrel})
        {
            if (entry->GetFileName() == fileName)
            {
                return entry;
            }
        }
        return nullptr;
    }

private:
    MissionFileTesting::CTestCampaignEntry m_MainMenu{"MainMenu.game"};
    MissionFileTesting::CTestCampaignEntry m_Mendrel{"Mendrel.game"};
};

Corvath::FsFile* MemoryFile(const std::shared_ptr<std::string>& bytes)
{
    return new Corvath::FsFile(MemoryIoFile::Create(bytes));
}

// Reads the bytes through the reader, then writes what was read; empty when either fails.
std::string ReadAndWriteBack(const std::string& bytes, const std::function<bool(Corvath::FsFile&)>& read,
                             const std::function<bool(Corvath::FsFile&)>& write)
{
    Corvath::FsFile* const in = MemoryFile(std::make_shared<std::string>(bytes));
    const bool wasRead = read(*in);
    in->Close();
    if (!wasRead)
    {
        return {};
    }
    auto written = std::make_shared<std::string>();
    Corvath::FsFile* const out = MemoryFile(written);
    const bool wasWritten = write(*out);
    return out->Close() && wasWritten ? *written : std::string();
}

class SamplePackRoundTripTest : public RecordingGraphics,
                                protected MissionTesting::SMissionFixture,
                                protected CampaignTesting::SCampaignFixture
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        MountShippedData();
        CampaignTesting::SCampaignFixture::m_ObjectSets = &m_CampaignSets;
        CampaignTesting::SCampaignFixture::m_Tilesets = &m_Tilesets;
    }
    void TearDown() override
    {
        // The tiles' models go before the graphics objects they use.
        m_Tilesets.Clear();
        RecordingGraphics::TearDown();
    }

    // With its own object manager, which loads the sets the file names from beside the game.
    std::unique_ptr<CMission> MakeShippedMission()
    {
        SMissionServices services = MissionTesting::SMissionFixture::Services();
        services.m_Tilesets = &m_Tilesets;
        services.m_Campaigns = &m_Campaigns;
        return std::make_unique<CMission>(MissionTesting::SMissionFixture::m_Game.Setup(), services);
    }

    std::string MissionWrittenBack(const std::string& bytes)
    {
        const std::unique_ptr<CMission> mission = MakeShippedMission();
        return ReadAndWriteBack(
            bytes, [&](Corvath::FsFile& file) { return mission->ReadFrom(file); },
            [&](Corvath::FsFile& file) { return mission->WriteTo(file); });
    }

    std::string CampaignWrittenBack(const std::string& bytes)
    {
        // The sets the campaign loads are the ones it writes.
        m_CampaignSets.m_Loaded.clear();
        const std::unique_ptr<CCampaign> campaign = MakeCampaign();
        return ReadAndWriteBack(
            bytes, [&](Corvath::FsFile& file) { return campaign->ReadFrom(file); },
            [&](Corvath::FsFile& file) { return campaign->WriteTo(file); });
    }

    SamplePacks::CShippedTilesets m_Tilesets;
    CSampleCampaigns m_Campaigns;
    MissionFileTesting::CRecordingObjectSets m_CampaignSets;
};

TEST_F(SamplePackRoundTripTest, EveryShippedFileReadsAndWritesBackByteForByte)
{
    struct SRow
    {
        const char* m_Name;
        SInnerFile m_File;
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
        ASSERT_FALSE(shipped.empty());
        const std::string written =
            row.m_Campaign ? CampaignWrittenBack(shipped) : MissionWrittenBack(shipped);
        ASSERT_FALSE(written.empty()) << "the game could not read or write it";
        ASSERT_EQ(written.size(), shipped.size());
        size_t firstDifference = 0;
        while (firstDifference < shipped.size() && written[firstDifference] == shipped[firstDifference])
        {
            ++firstDifference;
        }
        EXPECT_EQ(firstDifference, shipped.size()) << "the first byte that differs";
    }
}

} // namespace

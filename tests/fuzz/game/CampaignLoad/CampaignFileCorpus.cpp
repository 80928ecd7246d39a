// Writes the seeds of the campaign file fuzzer into the folder given: the smallest campaign and a new
// campaign with a second level, a path between the two and a mission slot, each written by the campaign
// itself.

#include "SeedFolder.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "File/FsFile.h"

#include "MemoryIoFile.h"
#include "TestGame.h"

#include <memory>
#include <string>

namespace
{

std::string Written(CCampaign& campaign)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    campaign.WriteTo(*file);
    file->Close();
    return *bytes;
}

void Fill(CCampaign& campaign)
{
    campaign.New();
    SCampaignLevel& second = *campaign.CreateLevel();
    second.AddMission()->m_MissionPath = "/Missions/a.xmap";
    SCampaignPath& path = *campaign.CreatePath();
    path.m_ControlPoints = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    path.Connect(0, campaign.GetLevel(0), 0);
    path.Connect(1, &second, 2);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    GameTesting::SGameFixture game;
    CCampaign smallest(game.Setup(), SCampaignServices{});
    CCampaign filled(game.Setup(), SCampaignServices{});
    Fill(filled);
    const bool written = WriteSeedFile(*folder / "smallest.xcam", Written(smallest)) &&
                         WriteSeedFile(*folder / "filled.xcam", Written(filled));
    return written ? 0 : 1;
}

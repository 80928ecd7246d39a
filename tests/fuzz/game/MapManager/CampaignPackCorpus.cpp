// Writes the seed of the campaign pack fuzzer into the folder given: a pack made by the game's pack layer
// holding a campaign file written by the campaign and two mission files written by the mission.

#include "SavedGameFuzzCampaign.h"
#include "SeedFolder.h"

#include "MapManager/MapPackFile.h"
#include "Mission/Mission.h"

#include <filesystem>
#include <functional>

namespace
{

bool WriteInner(const std::string& pack, const std::string& inner,
                const std::function<bool(Corvath::FsFile&)>& write)
{
    CMapPackFile file;
    Corvath::FsFile* const opened = file.Open(pack, inner, true, true);
    return opened != nullptr && write(*opened) && file.Close();
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    SavedGameFuzzing::SFuzzCampaign campaign;
    CMission mission(campaign.game.Setup(), SMissionServices{});
    mission.New();
    mission.SetName("Seed");
    const std::string pack = (*folder / "two-missions.game").string();
    std::filesystem::remove(pack);
    const bool written =
        WriteInner(pack, "/Campaign.xcam",
                   [&](Corvath::FsFile& file) { return campaign.campaign.WriteTo(file); }) &&
        WriteInner(pack, "/Missions/One.xmap",
                   [&](Corvath::FsFile& file) { return mission.WriteTo(file); }) &&
        WriteInner(pack, "/Missions/Two.xmap", [&](Corvath::FsFile& file) { return mission.WriteTo(file); });
    return written ? 0 : 1;
}

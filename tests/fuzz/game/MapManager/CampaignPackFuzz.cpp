// Any bytes as a campaign pack the catalogue lists: the pack, its campaign file and its missions are read
// from the file without a crash or an allocation beyond a multiple of its size, and an entry that reads
// holds no more missions than its bound, each with a mission path of the pack.

#include "MapManager/MapManager.h"

#include "FuzzMemoryBound.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// The fuzzer runs in a folder of its own, where the pack is written for each input; removed at exit.
class CWorkingFolder
{
public:
    CWorkingFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "campaign-pack-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        m_Folder = pattern;
        std::filesystem::current_path(m_Folder);
        std::filesystem::create_directories("Campaigns");
    }
    ~CWorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_Previous, ignored);
        std::filesystem::remove_all(m_Folder, ignored);
    }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::filesystem::path m_Previous = std::filesystem::current_path();
    std::filesystem::path m_Folder;
};

void Fail(const char* why)
{
    std::fprintf(stderr, "campaign_pack_fuzz: %s\n", why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CWorkingFolder folder;
    {
        std::ofstream pack("Campaigns/Fuzz.game", std::ios::binary | std::ios::trunc);
        pack.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const FuzzMemoryBound memory(size);
    CMapManager manager{SMapManagerSetup{}};
    std::unique_ptr<ICampaignEntry> entry = manager.ReadCampaignEntry("Fuzz.game", CMapManager::kUserFolder);
    if (entry == nullptr)
    {
        return 0;
    }
    auto& campaign = static_cast<CCampaignCatalogueEntry&>(*entry);
    if (campaign.GetMissionCount() > CCampaignCatalogueEntry::kMaxMissions)
    {
        Fail("more missions than the bound");
    }
    for (size_t i = 0; i < campaign.GetMissionCount(); ++i)
    {
        const CMissionCatalogueEntry& mission = *campaign.GetMission(i);
        if (!mission.GetInnerPath().starts_with("/Missions/") ||
            campaign.FindMission(mission.GetInnerPath()) == nullptr)
        {
            Fail("a mission outside the pack's mission folder");
        }
    }
    campaign.ListSaves();
    if (campaign.IsOpen())
    {
        Fail("an entry left open");
    }
    return 0;
}

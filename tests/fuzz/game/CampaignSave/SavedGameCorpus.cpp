// Writes the seeds of the saved-game fuzzers into the folder given, each written by the campaign itself:
// the fresh state of the fuzzed campaign, and its state with progress and a player whose hull holds an
// engine.

#include "SavedGameFuzzCampaign.h"
#include "SeedFolder.h"

#include "PlayerShip/PlayerShip.h"

using namespace SavedGameFuzzing;

namespace
{

void MakeProgress(CCampaign& campaign)
{
    campaign.GetLevel(1)->SetState(SCampaignLevel::kHidden);
    campaign.GetPath(0)->SetState(SCampaignPath::kEnabled);
    campaign.GetObjective(1)->m_Complete = true;
    campaign.GetCursor().SetLevel(campaign.GetLevel(1));
    SCampaignPlayer& record = campaign.FindOrCreatePlayerRecord(ProfileId{1, 2, 3});
    record.m_Ship->SetHull(nullptr);
    record.m_Inventory.clear();
    for (const uint32_t id : {10u, 20u, 30u})
    {
        record.m_Inventory.push_back(campaign.FindComponent(id)->Clone());
    }
    record.m_Ship->SetHull(static_cast<CHullComponent*>(record.m_Inventory[0].get()));
    record.m_Ship->InstallComponent(1, record.m_Inventory[1].get(), false);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    SFuzzCampaign fresh;
    SFuzzCampaign played;
    MakeProgress(played.campaign);
    std::string freshBytes;
    std::string playedBytes;
    const bool written = WriteState(fresh.campaign, freshBytes) && WriteState(played.campaign, playedBytes) &&
                         WriteSeedFile(*folder / "fresh.save", freshBytes) &&
                         WriteSeedFile(*folder / "played.save", playedBytes);
    return written ? 0 : 1;
}

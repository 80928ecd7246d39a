// Any bytes as a saved game laid over a campaign. A refused file must not crash or allocate beyond a
// multiple of its size; an accepted one must keep the campaign within its limits (a safe game name, a
// difficulty of 1 to 5, a sell fraction within [0, 1], money within the maximum, inventories within the
// player's limit, a hull from the inventory), and the campaign must write a saved game that reads back
// into a fresh campaign and writes the same bytes again.

#include "SavedGameFuzzCampaign.h"

#include "CampaignSave/SavedGameFiles.h"
#include "FuzzMemoryBound.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace SavedGameFuzzing;

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "saved_game_fuzz: %s\n", what);
    std::abort();
}

void CheckRecord(CCampaign& campaign, SCampaignPlayer& record)
{
    if (record.m_Money > static_cast<uint32_t>(campaign.GetMaxMoney()))
    {
        Fail("money beyond the maximum was kept");
    }
    if (record.m_Inventory.size() > static_cast<size_t>(CPlayer::kMaxInventory))
    {
        Fail("an inventory beyond the player's limit");
    }
    const CComponent* const hull = record.m_Ship->GetHull();
    if (hull != nullptr && std::none_of(record.m_Inventory.begin(), record.m_Inventory.end(),
                                        [hull](const auto& held) { return held.get() == hull; }))
    {
        Fail("a hull that is not in the inventory");
    }
}

void CheckLimits(CCampaign& campaign)
{
    const SCampaignHostSettings& host = campaign.GetHostSettings();
    if (!IsSafeGameName(host.m_Name) || host.m_Difficulty < 1 || host.m_Difficulty > 5)
    {
        Fail("an unsafe game name or a difficulty outside 1 to 5 was kept");
    }
    const float fraction = campaign.GetShop().m_SellFraction;
    if (std::isnan(fraction) || fraction < 0.0f || fraction > 1.0f)
    {
        Fail("a sell fraction outside a share was kept");
    }
    if (campaign.GetPlayerRecordCount() > 10000)
    {
        Fail("more player records than a saved game holds");
    }
    for (size_t i = 0; i < campaign.GetPlayerRecordCount(); ++i)
    {
        CheckRecord(campaign, campaign.GetPlayerRecord(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzCampaign target;
    const FuzzMemoryBound memory(size);
    if (!ReadState(target.campaign, std::string(reinterpret_cast<const char*>(data), size)))
    {
        return 0;
    }
    CheckLimits(target.campaign);
    std::string written;
    if (!WriteState(target.campaign, written))
    {
        Fail("a saved game could not be written to memory");
    }
    SFuzzCampaign copy;
    if (!ReadState(copy.campaign, written))
    {
        Fail("the campaign's own saved game was refused");
    }
    std::string again;
    if (!WriteState(copy.campaign, again) || again != written)
    {
        Fail("the saved game did not read back the same");
    }
    return 0;
}

/*
 * Gathers what a player's HUD needs from the running program into one setup and builds the menu
 * from it. Sizes, fonts and the coin are fetched once, here, while the maximum money and the game
 * time are handed over as functions that look up the current value at each call.
 */
#include "Menu/PlayerHud/PlayerHudMaker.h"

#include "Campaign/Campaign.h"
#include "Core/Core.h"
#include "Core/Services/DisplaySize.h"
#include "Core/Services/FontLoading.h"
#include "Menu/PlayerHud/CoinModel.h"
#include "Menu/PlayerHud/PlayerMissionMenu.h"
#include "Mission/Mission.h"

#include "System/System.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{
const Corvath::LogSource kLog{0x5A0, "Source/Menu/PlayerHud/PlayerHudMaker"};

constexpr const char* kLithosFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kLithosPage = "Data/Fonts/lithos.png";
constexpr const char* kDigitsFile = "Data/Fonts/digits.xfnt";
constexpr const char* kDigitsPage = "Data/Fonts/digits.png";
constexpr int32_t kSlots = 4;
} // namespace

std::unique_ptr<IPlayerMissionMenu> MakePlayerHud(CCore& core, const CCampaign& campaign, const int32_t slot)
{
    // Checked before anything is loaded, and before the slot is cast to unsigned, where -1 would
    // become a huge number.
    if (slot < 0 || slot >= kSlots)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No HUD is made for slot %d", slot);
        return nullptr;
    }
    SPlayerHudSetup setup;
    setup.m_Clock = &Corvath::CSystem::Instance()->m_Clock;
    const SDisplaySize display = DisplaySizeOf(core.GetGraphics(), core.GetConfig());
    setup.m_Width = display.width;
    setup.m_Height = display.height;
    setup.m_Load = [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
    setup.m_Lithos = LoadFontWithPage(kLithosFile, kLithosPage);
    setup.m_Digits = LoadFontWithPage(kDigitsFile, kDigitsPage);
    setup.m_Coin = MakeCoinModel();
    // The campaign is captured by reference, as is the core below, so both must outlive the use of
    // these functions. A negative maximum is raised to 0, since the cast would turn -1 into
    // 4294967295.
    setup.m_MaxMoney = [&campaign]
    { return std::optional<uint32_t>(static_cast<uint32_t>(std::max(campaign.GetMaxMoney(), 0))); };
    setup.m_GameTime = [&core]
    {
        // The mission is asked for at each call because the core's current one can change or be
        // absent; without one the time is 0.
        const CMission* const mission = core.GetCurrentMission();
        return mission != nullptr ? mission->GetGameTime() : 0.0;
    };
    return std::make_unique<CPlayerMissionMenu>(static_cast<uint32_t>(slot), setup);
}

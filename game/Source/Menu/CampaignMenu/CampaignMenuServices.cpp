/*
 * Gathers what the campaign hub needs from the running core into one services object and builds
 * the hub with it. Plain values and pointers are read once, when the object is made, while the
 * callbacks go back to the core each time they are called. Those callbacks hold the core by
 * reference, so it must outlive the hub. The two that change settings update the core first and
 * then write the configuration file, so a failed write is logged but the change still applies to
 * the running game.
 */
#include "Menu/CampaignMenu/CampaignMenuServices.h"

#include "Campaign/Campaign.h"
#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/HubDeals.h"
#include "Core/HubMenuMirror.h"
#include "Core/HubNetwork.h"
#include "Core/Services/DisplaySize.h"
#include "Core/Services/FontLoading.h"
#include "Core/Services/ProfileChoice.h"
#include "Core/States/CoreState.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubBanList.h"
#include "Menu/PlayerHud/CoinModel.h"
#include "Vandek/ConfigFile.h"
#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "System/System.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x384, "Source/Menu/CampaignMenu/CampaignMenuServices"};

constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";
} // namespace

SCampaignMenuServices SCampaignMenuServices::OfCore(CCore& core)
{
    SCampaignMenuServices services;
    Corvath::CSystem* const system = Corvath::CSystem::Instance();
    services.m_Clock = &system->m_Clock;
    const SGameConfig& config = core.GetConfig();
    const SDisplaySize display = DisplaySizeOf(core.GetGraphics(), config);
    services.m_DisplayWidth = display.width;
    services.m_DisplayHeight = display.height;
    services.m_Devices = core.GetInputDevices();
    for (int slot = 0; slot < 4; ++slot)
    {
        services.m_Controllers[static_cast<size_t>(slot)] = core.GetPlayerController(slot);
    }
    services.m_Load = [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
    services.m_Font = LoadFontWithPage(kFontFile, kFontPage);
    // The sound player is built on the clock, so m_Clock has to be set before this.
    services.m_PlaySound = SoundEffectPlayer(*services.m_Clock);
    services.m_MakeCoin = MakeCoinModel;
    services.m_Profiles = core.GetProfileManager();
    services.m_Network = core.GetNetwork();
    // A network object that serves the hub too takes its messages.
    services.m_HubNetwork = dynamic_cast<IHubNetwork*>(core.GetNetwork());
    // These casts give null when there is no network object or it lacks the interface, and users
    // of the pointers have to test for that, as KickComputer does.
    services.m_HubDeals = dynamic_cast<IHubDeals*>(core.GetNetwork());
    services.m_MenuMirror = dynamic_cast<IHubMenuMirror*>(core.GetNetwork());
    services.m_ControllerConfigured = [&core](const int32_t slot)
    { return core.IsControllerConfigured(slot); };
    services.m_ProfileChosen = [&core](ICampaignPlayer& player)
    { return AcceptPlayerProfile(player, core.GetNetwork()); };
    services.m_ReturnToMainMenu = [&core]() { core.PopStatesTo(CORE_STATE_MAIN_MENU); };
    // Leaves by the same route as the return to the main menu, but with 0 in place of the main
    // menu's state.
    services.m_ExitGame = [&core]() { core.PopStatesTo(0); };
    services.m_StoreHostSettings = [&core](const SHubHostSettings& settings)
    {
        core.SetHostSettings(settings.m_Name, settings.m_Password, settings.m_Difficulty, settings.m_Players,
                             settings.m_Computers, settings.m_Networked);
        if (!WriteConfigFile(core.GetConfig()))
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "The host settings could not be written to the configuration file");
        }
    };
    // The configuration is read at the time of the ban, not when the services are made, so
    // addresses banned earlier in the same session stay in the list. SetNetworkSettings takes all
    // its values together, which is why the other three are handed back unchanged.
    services.m_BanAddress = [&core](const uint32_t address)
    {
        const SGameConfig& current = core.GetConfig();
        core.SetNetworkSettings(current.m_ComputerName, current.m_PreviousJoin, current.m_ReportCrash,
                                BanListWith(current.m_BanList, address));
        if (!WriteConfigFile(core.GetConfig()))
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "The ban list could not be written to the configuration file");
        }
    };
    services.m_ComputerName = config.m_ComputerName;
    services.m_HostPassword = config.m_Password;
    services.m_HostNetworked = config.m_Networked;
    return services;
}

// The caller owns the returned hub. The campaign and the core are only borrowed and must stay
// alive as long as it does.
std::unique_ptr<ICampaignHub> MakeCampaignMenu(CCampaign& campaign, CCore& core)
{
    return std::make_unique<CCampaignMenu>(campaign, SCampaignMenuServices::OfCore(core));
}

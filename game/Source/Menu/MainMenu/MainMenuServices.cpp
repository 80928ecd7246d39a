/*
 * Gathers from the running core what the main menu needs and returns it as one struct, so the menu
 * itself need not know the core. Parts the core lacks stay null. Hosting depends on the map
 * catalogue and on a network object, so the maps are settled before the games. The callbacks hold
 * the core by reference, so it must outlive them.
 */
#include "Menu/MainMenu/MainMenuServices.h"

#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Services/DisplaySize.h"
#include "Core/States/CoreState.h"
#include "MapManager/MapManager.h"
#include "Menu/MainMenu/CoreMenuSettings.h"
#include "Menu/MainMenu/MenuCatalogueMaps.h"
#include "Menu/MainMenu/MenuCoreGames.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "System/System.h"

SMainMenuServices SMainMenuServices::OfCore(CCore& core)
{
    SMainMenuServices services;
    Corvath::CSystem* const system = Corvath::CSystem::Instance();
    services.clock = &system->m_Clock;
    const SDisplaySize display = DisplaySizeOf(core.GetGraphics(), core.GetConfig());
    services.displayWidth = display.width;
    services.displayHeight = display.height;
    services.devices = core.GetInputDevices();
    for (int slot = 0; slot < 4; ++slot)
    {
        services.players[static_cast<size_t>(slot)] = core.GetPlayerController(slot);
    }
    // Takes the clock set above, so this must come after it.
    services.playSound = SoundEffectPlayer(*services.clock);
    services.settings = std::make_shared<CCoreMenuSettings>(core);
    services.talk = &core.GetSharedController();
    services.profiles = core.GetProfileManager();
    services.exitGame = [&core]() { core.PopStatesTo(0); };
    services.controllerConfigured = [&core](const int slot) { return core.IsControllerConfigured(slot); };
    // The cast gives null both for no map manager and for one of another kind; maps then stays
    // null, and so does games.
    if (auto* const catalogue = dynamic_cast<CMapManager*>(core.GetMapManager()))
    {
        // The shared pointer owns the object and the plain one only points at it. Copies of the
        // struct share the owner, so maps stays valid as long as one copy lives.
        services.ownMaps = std::make_shared<CMenuCatalogueMaps>(*catalogue);
        services.maps = services.ownMaps.get();
    }
    // Without a network object nothing can be hosted, and the pages say so.
    if (services.maps != nullptr && core.GetNetwork() != nullptr)
    {
        CMenuCoreGames::Host host = [&core](ICampaignEntry& campaign, const SCampaignSaveEntry* const save)
        { core.HostCampaign(campaign, save); };
        IMenuJoinNetwork* const join = core.GetNetwork()->GetMenuJoin();
        // Without a join interface the games object gets only the host callback; with one it also
        // gets the callbacks for joining a campaign and for returning to the main menu state.
        services.ownGames = join == nullptr
                                ? std::make_shared<CMenuCoreGames>(std::move(host))
                                : std::make_shared<CMenuCoreGames>(
                                      std::move(host), *join,
                                      [&core](const std::string& name, const CampaignDigest& digest)
                                      { return core.JoinCampaign(name, digest); },
                                      [&core] { core.PopStatesTo(CORE_STATE_MAIN_MENU); });
        services.games = services.ownGames.get();
    }
    return services;
}

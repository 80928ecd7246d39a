/*
 * Turns the running core into the services a pause menu needs and makes the menu from them.
 * MakePauseMenu loads the font, has ServicesOf collect the clock, display size, devices, settings
 * and sounds, and then hands over the mission. The menu's later requests come back through the
 * adapter class, which finds the concrete player behind the mission's interface and calls the
 * core.
 */
#include "Menu/PauseMenu/PauseMenuMaker.h"

#include "Campaign/CampaignPlayer.h"
#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Game.h"
#include "Core/Services/DisplaySize.h"
#include "Core/Services/FontLoading.h"
#include "Core/States/CoreState.h"
#include "Menu/MainMenu/CoreMenuSettings.h"
#include "Menu/MainMenu/MenuSounds.h"
#include "Menu/PauseMenu/PauseMenu.h"
#include "Player/Player.h"

#include "System/System.h"
#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x7E0, "Source/Menu/PauseMenu/PauseMenuMaker"};

constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";

// The pause menu's reach into the running core: a player's profile, the network object, the campaign and
// the state stack.
class CCorePauseProgram final : public IPauseProgram
{
public:
    explicit CCorePauseProgram(CCore& core) : m_Core(core) {}

    SPlayerProfile* GetProfile(const IMissionPlayer& player) override
    {
        // A player of another class gives null, which the menu treats as having no profile.
        const auto* const pilot = dynamic_cast<const CPlayer*>(&player);
        return pilot != nullptr ? pilot->GetProfile() : nullptr;
    }
    void SendProfile(const IMissionPlayer& player) override
    {
        const auto* const member = dynamic_cast<const ICampaignPlayer*>(&player);
        // Nothing is sent for a player that is no ICampaignPlayer, or while the core has no
        // network object.
        if (member != nullptr && m_Core.GetNetwork() != nullptr)
        {
            m_Core.GetNetwork()->SendPlayerProfile(*member);
        }
    }
    void EndCampaign() override
    {
        if (CGame* const campaign = m_Core.GetCurrentCampaign())
        {
            campaign->Quit();
        }
    }
    void ReturnToMainMenu() override { m_Core.PopStatesTo(CORE_STATE_MAIN_MENU); }

private:
    CCore& m_Core;
};

SPauseMenuServices ServicesOf(CCore& core)
{
    SPauseMenuServices services;
    // Set before the sound player below, which dereferences it.
    services.clock = &Corvath::CSystem::Instance()->m_Clock;
    const SDisplaySize display = DisplaySizeOf(core.GetGraphics(), core.GetConfig());
    services.displayWidth = display.width;
    services.displayHeight = display.height;
    services.devices = core.GetInputDevices();
    services.settings = std::make_shared<CCoreMenuSettings>(core);
    // The shared pointer owns the adapter, and program is the bare address the menu calls. Moving
    // the services leaves the object where it is, so the address holds.
    services.ownProgram = std::make_shared<CCorePauseProgram>(core);
    services.program = services.ownProgram.get();
    services.playSound = SoundEffectPlayer(*services.clock);
    return services;
}
} // namespace

std::unique_ptr<CPauseMenu> MakePauseMenu(CCore& core, CMission& mission)
{
    const MenuTextureLoader load = [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
    Corvath::CountedPtr<Corvath::CFont> font = LoadFontWithPage(kFontFile, kFontPage);
    if (font == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The pause menu's font %s did not load; its captions stay blank", kFontFile);
    }
    auto menu = std::make_unique<CPauseMenu>(ServicesOf(core), load, std::move(font));
    // The menu keeps the bare address, so the mission must exist as long as the menu is used.
    menu->SetMission(&mission);
    return menu;
}

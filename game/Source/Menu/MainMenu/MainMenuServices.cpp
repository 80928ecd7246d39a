#include "Menu/MainMenu/MainMenuServices.h"

#include "Core/Core.h"
#include "Core/SoundEffects/SoundEffect.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "Menu/MainMenu/CoreMenuSettings.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "System/System.h"

SMainMenuServices SMainMenuServices::OfCore(CCore& core)
{
    SMainMenuServices services;
    Corvath::CSystem* const system = Corvath::CSystem::Instance();
    services.clock = &system->m_Clock;
    if (const Corvath::IGraphics* const graphics = core.GetGraphics())
    {
        services.displayWidth = graphics->GetWidth();
        services.displayHeight = graphics->GetHeight();
    }
    else
    {
        services.displayWidth = static_cast<int32_t>(core.GetConfig().m_Width);
        services.displayHeight = static_cast<int32_t>(core.GetConfig().m_Height);
    }
    services.devices = core.GetInputDevices();
    for (int slot = 0; slot < 4; ++slot)
    {
        services.players[static_cast<size_t>(slot)] = core.GetPlayerController(slot);
    }
    const Corvath::SystemClock* const clock = services.clock;
    services.playSound = [clock](const uint32_t id)
    {
        const CSoundEffectManager* const sounds = CSoundEffectManager::Instance();
        if (CSoundEffect* const sound = sounds != nullptr ? sounds->FindSound(id) : nullptr)
        {
            sound->Play(1.0f, nullptr, static_cast<float>(clock->m_Time));
        }
    };
    services.settings = std::make_shared<CCoreMenuSettings>(core);
    services.talk = &core.GetSharedController();
    services.profiles = core.GetProfileManager();
    services.exitGame = [&core]() { core.PopStatesTo(0); };
    services.controllerConfigured = [&core](const int slot) { return core.IsControllerConfigured(slot); };
    return services;
}

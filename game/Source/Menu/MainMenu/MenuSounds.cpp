/*
 * Ties interface sounds to a root frame: AddMenuSoundHandlers registers small callbacks whose user
 * pointer is the player, and each callback maps its event to one sound id. They return false, so
 * an event goes on as if no sound had been played. SoundEffectPlayer makes a player that hands the
 * ids to the sound-effect manager.
 */
#include "Menu/MainMenu/MenuSounds.h"

#include "Core/SoundEffects/SoundEffect.h"
#include "Core/SoundEffects/SoundEffectManager.h"

#include "Interface/ControlCodes.h"
#include "Interface/Frame.h"
#include "Interface/GuiCodes.h"
#include "System/SystemClock.h"

namespace
{
void Play(void* const user, const uint32_t id)
{
    const auto* const player = static_cast<const MenuSoundPlayer*>(user);
    if (player != nullptr && *player)
    {
        (*player)(id);
    }
}

bool ByUser(const void* const parameter)
{
    // The parameter points at a byte that is non-zero for a change by the user; a null parameter
    // counts as a change made by code.
    return parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
}

bool OnEnter(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    Play(user, MENU_SOUND_ENTER);
    return false;
}

bool OnClick(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    Play(user, MENU_SOUND_CLICK);
    return false;
}

bool OnCheck(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    if (ByUser(parameter))
    {
        Play(user, MENU_SOUND_CHECK);
    }
    return false;
}

bool OnSlider(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    if (ByUser(parameter))
    {
        Play(user, MENU_SOUND_SLIDER);
    }
    return false;
}
} // namespace

MenuSoundPlayer SoundEffectPlayer(const Corvath::SystemClock& clock)
{
    return [&clock](const uint32_t id)
    {
        // Fetched on each call, so a player made before the manager exists starts to sound once it
        // does.
        const CSoundEffectManager* const sounds = CSoundEffectManager::Instance();
        if (CSoundEffect* const sound = sounds != nullptr ? sounds->FindSound(id) : nullptr)
        {
            sound->Play(1.0f, nullptr, static_cast<float>(clock.m_Time));
        }
    };
}

void AddMenuSoundHandlers(Corvath::IFrame& root, const MenuSoundPlayer* const player)
{
    // Handlers carry a plain void pointer; Play casts it back to const, so the player is not
    // modified through it.
    void* const user = const_cast<MenuSoundPlayer*>(player);
    root.AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnEnter, user);
    root.AddHandler(Corvath::kButtonCode, 0, OnClick, user);
    root.AddHandler(Corvath::kListElementCode, 0, OnClick, user);
    root.AddHandler(Corvath::kCheckBoxCode, 0, OnCheck, user);
    root.AddHandler(Corvath::kSliderCode, 0, OnSlider, user);
}

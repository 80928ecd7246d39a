#pragma once

#include <cstdint>
#include <functional>

namespace Corvath
{
class IFrame;
class SystemClock;
} // namespace Corvath

// The interface sounds of the menus.
enum EMenuSound : uint32_t
{
    MENU_SOUND_ENTER = 2001,  // the pointer enters a frame
    MENU_SOUND_CLICK = 2002,  // a button click or a list choice
    MENU_SOUND_CHECK = 2003,  // the user changed a check box
    MENU_SOUND_SLIDER = 2004, // the user moved a slider
};

using MenuSoundPlayer = std::function<void(uint32_t id)>;

// Plays the game's sound effect of the id at the clock's time; an id the sound sets do not hold, or no
// sound-effect manager, plays nothing. The clock must outlive the player.
MenuSoundPlayer SoundEffectPlayer(const Corvath::SystemClock& clock);

// Plays the interface sounds for every event that reaches the root unconsumed, and consumes none of them;
// check boxes and sliders only when the user made the change. The player must outlive the root's
// handlers.
void AddMenuSoundHandlers(Corvath::IFrame& root, const MenuSoundPlayer* player);

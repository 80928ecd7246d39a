#pragma once

#include "Menu/MainMenu/MenuSounds.h"

#include <cstdint>

class CCustomDock;

// The sound of an action assigned in the dock editor.
inline constexpr uint32_t kDockAssignedSound = 3002;

// What the owners of a dock editor play: an assignment ('cstd' 0) plays kDockAssignedSound and is consumed;
// a 'cstd' 1 plays the click sound and goes on to the parents. The player must outlive the dock's handlers.
void AddDockSoundHandlers(CCustomDock& dock, const MenuSoundPlayer* player);

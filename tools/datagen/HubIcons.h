#pragma once

#include "TexturePainting.h"

#include <vector>

// The pictures of the campaign hub's player menus under "Menus/": the main screen's action buttons (each
// also greyed, "_disable", for a campaign that does not allow it), Ready, Quit, the players screen's
// settings button, the two network status icons, and the item screens' buttons (buy, sell, previous, next,
// ok, auto-equip, clear).
std::vector<TextureRecipe> HubTextures();

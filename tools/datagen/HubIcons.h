#pragma once

#include "TexturePainting.h"

#include <vector>

// The pictures of the campaign hub's player menus under "Menus/": the main screen's action buttons (each
// also greyed, "_disable", for a campaign that does not allow it), Ready, Quit, the players screen's
// settings button and the two network status icons.
std::vector<TextureRecipe> HubTextures();

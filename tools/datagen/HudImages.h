#pragma once

#include "TexturePainting.h"

#include <vector>

// The pictures of the mission overlay and the players' HUDs under "Menus/": the corner backdrops, the
// off-screen marker's ring and arrow, the powerup frame and icons, the dock-action images, the component
// circles, the push-to-talk icon and the model list's neighbour cells.
std::vector<TextureRecipe> HudTextures();

#pragma once

#include "TexturePainting.h"

#include <vector>

// The pictures of the ship builder under "Menus/": the highlighted and greyed kind icons, the socket and
// size badges, the stat icons, the square backdrops, the list overlays and the back and clear buttons.
std::vector<TextureRecipe> BuilderTextures();

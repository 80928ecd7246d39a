#pragma once

#include "TexturePainting.h"

#include <vector>

// The textures of the menus' textured controls, under "Menus/": each control's background in its five
// states (normal, focus, pressed, disabled, hover) and the pieces and marks some controls add.
std::vector<TextureRecipe> MenuSkinTextures();

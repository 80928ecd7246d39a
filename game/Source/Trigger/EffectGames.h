#pragma once

#include "GameObject/MatterObject.h"

class CGame;
class CMission;

// What the effects ask of the game and the objects they act on.

// The mission the game is; null for a campaign and without a game.
CMission* AsMission(CGame* game);

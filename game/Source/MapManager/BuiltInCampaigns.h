#pragma once

#include "MapManager/MapManager.h"

#include <vector>

// The campaigns that ship in the game's data pack, "Data/Campaigns/<file name>", each with the digest of
// its pack as the build made it. The build writes the definition from the generated packs.
std::vector<SBuiltInCampaign> BuiltInCampaigns();

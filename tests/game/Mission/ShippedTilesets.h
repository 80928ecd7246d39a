#pragma once

#include "Map/Tileset.h"
#include "Map/TilesetSource.h"

#include "Toolbox/CountedPtr.h"

#include <string>

// The tilesets of the mounted data set, each loaded afresh from its file; null for one that does not load.
class ShippedTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
        return tileset->Load(fileName) ? tileset : Corvath::CountedPtr<CTileset>();
    }
};

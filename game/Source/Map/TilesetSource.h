#pragma once

#include "Map/Tileset.h"

#include "Toolbox/CountedPtr.h"

#include <string>

// Where a map gets its tilesets by file name: the core's tileset cache.
class ITilesetSource
{
public:
    // A reference of the caller's own; empty when the file cannot be loaded.
    virtual Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) = 0;

protected:
    ~ITilesetSource() = default;
};

#pragma once

#include "Map/Tileset.h"

#include "Toolbox/CountedPtr.h"

#include <string>
#include <vector>

// The tilesets loaded so far, found again by file name without regard to case. The cache keeps one
// reference on each; every caller gets a reference of its own.
class CTilesetCache
{
public:
    // The cached tileset of that name, else one newly loaded from the file and kept; empty when the file
    // does not load, and then nothing is kept.
    Corvath::CountedPtr<CTileset> Get(const std::string& fileName);
    // Drops the cache's references, before the graphics objects that the tiles' models use go away.
    void Clear() { m_Tilesets.clear(); }

private:
    std::vector<Corvath::CountedPtr<CTileset>> m_Tilesets;
};

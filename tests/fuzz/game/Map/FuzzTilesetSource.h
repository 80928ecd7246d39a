#pragma once

#include "Map/Tileset.h"
#include "Map/TilesetSource.h"

#include <string>

// Every name below "Data/Tilesets/" gives a tileset of the tiles 1 and 2; any other name none. Nothing is
// read from a file.
class FuzzTilesetSource : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        if (fileName.rfind("Data/Tilesets/", 0) != 0)
        {
            return {};
        }
        auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
        tileset->LoadText(fileName,
                          "<tileset>\n"
                          " <tile>\n  id = 1\n  mesh = a\n  material = b\n </tile>\n"
                          " <tile>\n  id = 2\n  mesh = a\n  material = b\n  association4 = 0x55\n </tile>\n"
                          "</tileset>\n");
        return tileset;
    }
};

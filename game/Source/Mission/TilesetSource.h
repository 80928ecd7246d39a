#pragma once

#include <string>

class CTileset;

// Where a map gets its tilesets by file name: the core's tileset cache.
class ITilesetSource
{
public:
    // A counted reference the caller owns, or null when the file cannot be loaded.
    virtual CTileset* GetTileset(const std::string& fileName) = 0;

protected:
    ~ITilesetSource() = default;
};

/*
 * Picks the first available tileset source in a fixed order and never returns a dangling or null
 * one.
 */
#include "Map/TilesetFallback.h"

#include "Map/TilesetSource.h"

namespace
{
class CNoTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string&) override { return {}; }
};
} // namespace

ITilesetSource& TilesetSourceOr(ITilesetSource* const given, ITilesetSource* const core)
{
    // Static, so the returned reference stays valid after the call.
    static CNoTilesets none;
    if (given != nullptr)
    {
        return *given;
    }
    if (core != nullptr)
    {
        return *core;
    }
    return none;
}

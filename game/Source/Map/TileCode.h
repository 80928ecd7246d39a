#pragma once

#include <cstdint>

// What a map cell stores: the index of its tileset in the map's list x 100000000 + the tile's id, or -1
// for an empty cell.
inline constexpr int32_t kEmptyTileCode = -1;
inline constexpr int32_t kTilesetCodeStride = 100000000;

constexpr int32_t MakeTileCode(int32_t tilesetIndex, uint32_t tileId)
{
    return tilesetIndex * kTilesetCodeStride + static_cast<int32_t>(tileId);
}

// Negative for every code that names no tile.
constexpr int32_t TilesetIndexOfCode(int32_t code)
{
    return code < 0 ? -1 : code / kTilesetCodeStride;
}

constexpr uint32_t TileIdOfCode(int32_t code)
{
    return code < 0 ? 0 : static_cast<uint32_t>(code % kTilesetCodeStride);
}

#pragma once

#include "SampleGame.h"

#include <string>
#include <vector>

// Tile segments of the sample missions, all of tile 1 of the default tileset.
namespace SampleMaps
{

inline constexpr int32_t kBlock = 1;

// Every cell filled.
TileSegment Floor(uint32_t number, int32_t x, int32_t y, uint32_t width, uint32_t height, float depth);
// The cells of the rectangle's edge filled, the inside empty; solid at depth 0.
TileSegment WallRing(uint32_t number, int32_t x, int32_t y, uint32_t width, uint32_t height);
// A plan drawn top row first, '#' a wall and any other character open; each character becomes a square
// of scale x scale cells, the plan's bottom-left corner at (x, y).
TileSegment Plan(uint32_t number, const std::vector<std::string>& rows, uint32_t scale, int32_t x, int32_t y);

} // namespace SampleMaps

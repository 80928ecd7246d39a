#pragma once

#include "Core/ColouredVertex.h"
#include "Core/GameMath.h"

#include <cstdint>
#include <span>
#include <vector>

// The vertices of a region's editor look, white unless said otherwise. The dragged part, when given, is
// green (0xFF00FF00).

// A line list: each edge, the last point joined to the first; the dragged edge is the one from that point.
std::vector<SColouredVertex> RegionOutlineLines(std::span<const Vec2> outline, const uint32_t* draggedEdge);
// A line list of squares: half size 0.175 about each point, then half size 0.125 in 0x7FFFFFFF about each
// edge's midpoint; the dragged point's square is green.
std::vector<SColouredVertex> RegionHandleLines(std::span<const Vec2> outline, const uint32_t* draggedPoint);
// A triangle list covering a clockwise outline in the colour.
std::vector<SColouredVertex> RegionFillTriangles(std::span<const Vec2> outline, uint32_t colour);

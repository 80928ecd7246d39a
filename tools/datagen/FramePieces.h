#pragma once

#include "TexturePainting.h"

#include <array>
#include <string>

// The eight pieces of a textured frame (corners, then edges), in the order the controls take them. Each
// carries a line through its middle, and each corner turns that line towards the two edges it joins.
enum class FramePiece
{
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Top,
    Bottom,
    Left,
    Right,
};

inline constexpr std::array<FramePiece, 8> kFramePieces = {
    FramePiece::TopLeft, FramePiece::TopRight, FramePiece::BottomLeft, FramePiece::BottomRight,
    FramePiece::Top,     FramePiece::Bottom,   FramePiece::Left,       FramePiece::Right,
};

// The piece's part of a file name: "topleft", "bottom"...
std::string FramePieceName(FramePiece piece);

// The piece with its line in the colour, transparent elsewhere.
Painter FramePiecePainter(FramePiece piece, uint32_t lineColour);

/*
 * Decides for each point of a tile whether a frame's line passes through it. OnPiece gives the
 * edges a straight line and the corners two arms that meet in the middle, and FramePiecePainter
 * wraps that test as a painter. Coordinates run from 0 to 1, with v growing downwards.
 */
#include "FramePieces.h"

#include <cmath>

namespace
{

constexpr float kLineHalfWidth = 0.12f;

bool OnHorizontalLine(float v)
{
    // The band lies strictly between 0.38 and 0.62.
    return std::abs(v - 0.5f) < kLineHalfWidth;
}

bool OnVerticalLine(float u)
{
    return std::abs(u - 0.5f) < kLineHalfWidth;
}

// Whether a corner piece's line passes the point: from the centre towards the right or left side and
// towards the bottom or top side.
bool OnCornerLine(float u, float v, bool towardsRight, bool towardsBottom)
{
    // Each arm starts half a line's width before the centre, at 0.38 or 0.62, so that the two
    // overlap in a full square and the bend has no notch.
    const bool across = towardsRight ? u > 0.5f - kLineHalfWidth : u < 0.5f + kLineHalfWidth;
    const bool down = towardsBottom ? v > 0.5f - kLineHalfWidth : v < 0.5f + kLineHalfWidth;
    return (OnHorizontalLine(v) && across) || (OnVerticalLine(u) && down);
}

bool OnPiece(FramePiece piece, float u, float v)
{
    switch (piece)
    {
    case FramePiece::TopLeft:
        return OnCornerLine(u, v, true, true);
    case FramePiece::TopRight:
        return OnCornerLine(u, v, false, true);
    case FramePiece::BottomLeft:
        return OnCornerLine(u, v, true, false);
    case FramePiece::BottomRight:
        return OnCornerLine(u, v, false, false);
    case FramePiece::Top:
    case FramePiece::Bottom:
        return OnHorizontalLine(v);
    case FramePiece::Left:
    case FramePiece::Right:
        return OnVerticalLine(u);
    }
    return false;
}

} // namespace

std::string FramePieceName(FramePiece piece)
{
    switch (piece)
    {
    case FramePiece::TopLeft:
        return "topleft";
    case FramePiece::TopRight:
        return "topright";
    case FramePiece::BottomLeft:
        return "bottomleft";
    case FramePiece::BottomRight:
        return "bottomright";
    case FramePiece::Top:
        return "top";
    case FramePiece::Bottom:
        return "bottom";
    case FramePiece::Left:
        return "left";
    case FramePiece::Right:
        return "right";
    }
    return {};
}

Painter FramePiecePainter(FramePiece piece, uint32_t lineColour)
{
    // Piece and colour are copied into the painter, so it can outlive this call.
    return [piece, lineColour](float u, float v) { return OnPiece(piece, u, v) ? lineColour : 0u; };
}

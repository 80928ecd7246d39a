/*
 * Makes rectangles of tile codes, starting from an all-empty grid and then filling the wanted
 * cells with kBlock. The cell at (column, row) is stored at column + row * width, with row 0 at
 * the bottom. As Empty sizes the codes from width and height and the others only overwrite them,
 * the number of codes matches the size the file writer records.
 */
#include "SampleMaps.h"

namespace
{

TileSegment Empty(const uint32_t number, const int32_t x, const int32_t y, const uint32_t width,
                  const uint32_t height, const float depth)
{
    TileSegment segment;
    segment.m_Number = number;
    segment.m_Name = "Segment " + std::to_string(number);
    segment.m_X = x;
    segment.m_Y = y;
    segment.m_Depth = depth;
    segment.m_Width = width;
    segment.m_Height = height;
    // Widened before multiplying, so that a 64-bit size_t keeps the product from wrapping at 32
    // bits.
    segment.m_Codes.assign(size_t{width} * height, -1);
    return segment;
}

} // namespace

namespace SampleMaps
{

TileSegment Floor(const uint32_t number, const int32_t x, const int32_t y, const uint32_t width,
                  const uint32_t height, const float depth)
{
    TileSegment segment = Empty(number, x, y, width, height, depth);
    segment.m_Codes.assign(segment.m_Codes.size(), kBlock);
    return segment;
}

TileSegment WallRing(const uint32_t number, const int32_t x, const int32_t y, const uint32_t width,
                     const uint32_t height)
{
    TileSegment segment = Empty(number, x, y, width, height, 0.0f);
    for (uint32_t row = 0; row < height; ++row)
    {
        for (uint32_t column = 0; column < width; ++column)
        {
            // A ring of 33 x 30 fills 2 * 33 + 2 * 28 = 122 cells. With a width or height below 3
            // there is no inside and every cell is filled.
            if (row == 0 || column == 0 || row + 1 == height || column + 1 == width)
            {
                segment.m_Codes[column + size_t{row} * width] = kBlock;
            }
        }
    }
    return segment;
}

TileSegment Plan(const uint32_t number, const std::vector<std::string>& rows, const uint32_t scale,
                 const int32_t x, const int32_t y)
{
    // The plan needs at least one row, and no row may be shorter than the first, whose length sets
    // the width for all of them.
    const auto planHeight = static_cast<uint32_t>(rows.size());
    const auto planWidth = static_cast<uint32_t>(rows.front().size());
    TileSegment segment = Empty(number, x, y, planWidth * scale, planHeight * scale, 0.0f);
    for (uint32_t row = 0; row < segment.m_Height; ++row)
    {
        // Cell rows count upwards, the plan's rows downwards.
        const std::string& line = rows[planHeight - 1 - row / scale];
        // Integer division repeats each character scale times both ways. With 9 rows at scale 3,
        // cell rows 0 to 2 read the plan's last row and cell rows 24 to 26 its first.
        for (uint32_t column = 0; column < segment.m_Width; ++column)
        {
            if (line[column / scale] == '#')
            {
                segment.m_Codes[column + size_t{row} * segment.m_Width] = kBlock;
            }
        }
    }
    return segment;
}

} // namespace SampleMaps

/*
 * Checks the coloured vertices built to draw a region: the outline, the handles on points and
 * edges, and the fill. The functions return flat vertex lists, so the tests find a shape by its
 * position in the list and compare colours and a few coordinates. A null pointer to the dragged
 * index means that nothing is dragged.
 */
#include "GameRegion/RegionLook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace
{

// Edge i starts at point i, so edge 3 runs from (1, -1) back to (-1, -1).
const std::vector<Vec2> kSquare{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};

std::vector<uint32_t> ColoursOf(const std::vector<SColouredVertex>& vertices)
{
    std::vector<uint32_t> colours;
    for (const SColouredVertex& vertex : vertices)
    {
        colours.push_back(vertex.colour);
    }
    return colours;
}

// Alpha is the top byte: the first two colours are opaque, the midpoint one is white at about
// half.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kMidpoint = 0x7FFFFFFF;

TEST(RegionLookTest, TheOutlineJoinsEachPointToTheNextAndShowsTheDraggedEdgeGreen)
{
    struct SCase
    {
        const char* name;
        std::optional<uint32_t> dragged;
        std::vector<uint32_t> colours;
    };
    // Each edge has two vertices, so edge 3 owns vertices 6 and 7.
    const SCase cases[] = {
        {"nothing dragged", std::nullopt, std::vector<uint32_t>(8, kWhite)},
        {"the edge from point 3 back to 0",
         3u,
         {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kGreen, kGreen}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<SColouredVertex> lines =
            RegionOutlineLines(kSquare, c.dragged ? &*c.dragged : nullptr);
        EXPECT_EQ(ColoursOf(lines), c.colours);
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_FLOAT_EQ(lines[6].x, 1.0f);
        EXPECT_FLOAT_EQ(lines[6].y, -1.0f);
        EXPECT_FLOAT_EQ(lines[7].x, -1.0f) << "the last edge closes the outline";
        EXPECT_FLOAT_EQ(lines[7].y, -1.0f);
    }
}

TEST(RegionLookTest, HandlesAreSquaresOnThePointsThenSmallerOnesOnTheEdgeMidpoints)
{
    const uint32_t dragged = 1;
    const std::vector<SColouredVertex> lines = RegionHandleLines(kSquare, &dragged);
    // A square is four lines of two vertices, 8 in all; 4 points and 4 midpoints make 64.
    ASSERT_EQ(lines.size(), 16u * kSquare.size());
    const std::vector<uint32_t> colours = ColoursOf(lines);
    // Eight vertices a square: points 0 to 3, then midpoints 0 to 3.
    for (size_t square = 0; square < 8; ++square)
    {
        SCOPED_TRACE(square);
        const uint32_t expected = square == 1 ? kGreen : square < 4 ? kWhite : kMidpoint;
        EXPECT_EQ(std::vector<uint32_t>(colours.begin() + 8 * square, colours.begin() + 8 * square + 8),
                  std::vector<uint32_t>(8, expected));
    }
    // Point 0's square reaches 0.175 from it; the midpoint of edge 0, (-1, 0), gets one of 0.125.
    EXPECT_FLOAT_EQ(lines[0].x, -1.175f);
    EXPECT_FLOAT_EQ(lines[0].y, -1.175f);
    // Four point squares of 8 vertices come first, so the first midpoint square starts at 32.
    EXPECT_FLOAT_EQ(lines[32].x, -1.125f);
    EXPECT_FLOAT_EQ(lines[32].y, -0.125f);
}

TEST(RegionLookTest, TheFillIsInTheRegionsColour)
{
    const std::vector<SColouredVertex> fill = RegionFillTriangles(kSquare, 0x7F123456);
    // Four points make two triangles, or six vertices.
    EXPECT_EQ(ColoursOf(fill), std::vector<uint32_t>(6, 0x7F123456u));
    EXPECT_TRUE(RegionFillTriangles({}, 0x7F123456).empty());
}

} // namespace

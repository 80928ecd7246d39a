// What the map draws of its segments: the view square, the tiles inside it and the editor's grid.

#include "Map/Map.h"
#include "Map/MapGrid.h"
#include "Map/MapTile.h"
#include "Map/MapViewRect.h"

#include "DataSet.h"
#include "RecordingGraphics.h"
#include "TextTilesetSource.h"

#include "Graphics/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// A camera looking straight along z at the point of the map below it. The view is computed last,
// because it depends on both the eye and the target.
Corvath::CCamera CameraAt(float x, float y, float z)
{
    Corvath::CCamera camera;
    camera.m_Eye = {x, y, z};
    camera.m_Target = {x, y, 0.0f};
    camera.UpdateView();
    return camera;
}

// The expected half sizes are the length of (e, w), where e is half the distance to the segment
// plus 1, and w is e times the aspect plus 1. At depth 10 the distance from z -20 is 30, so e =
// 16, w = 22.33 and the half size is 27.47. Moving the camera sideways shifts the square without
// changing its size.
TEST(MapViewRectTest, TheSquareHoldsTheViewAtTheSegmentsDepth)
{
    struct Case
    {
        float m_CameraX;
        double m_Depth;
        float m_Aspect;
        float m_HalfSize;
    };
    const Case cases[] = {
        {0.0f, 0.0, 1.3333334f, 19.1427389f},
        {5.0f, 0.0, 1.3333334f, 19.1427389f},
        {0.0f, 10.0, 1.3333334f, 27.4732198f},
        // An editor viewport twice as wide as high: e = 11, w = 23.
        {0.0f, 0.0, 2.0f, 25.4950976f},
    };
    for (const Case& test : cases)
    {
        const SMapViewRect rect =
            MapViewRect(CameraAt(test.m_CameraX, 2.0f, -20.0f), test.m_Depth, test.m_Aspect);
        EXPECT_NEAR(rect.m_Left, test.m_CameraX - test.m_HalfSize, 1e-4f) << test.m_Depth;
        EXPECT_NEAR(rect.m_Right, test.m_CameraX + test.m_HalfSize, 1e-4f) << test.m_Depth;
        // Y grows downwards in the map, so the top is the smaller value, around the camera's y of
        // 2.
        EXPECT_NEAR(rect.m_Top, 2.0f - test.m_HalfSize, 1e-4f) << test.m_Depth;
        EXPECT_NEAR(rect.m_Bottom, 2.0f + test.m_HalfSize, 1e-4f) << test.m_Depth;
    }
}

TEST(MapGridTest, ASegmentOfWByHTilesHasALineEveryEighthWithRedEdges)
{
    CMapGrid grid;
    grid.Rebuild(0, 0, 10, 3);
    grid.Colour(20.0f);
    const std::vector<SColouredVertex>& vertices = grid.GetVertices();
    // Eight lines to a tile and one more to close the far edge: 81 columns and 25 rows for 10 by 3
    // tiles. With two vertices to a line that makes 212.
    constexpr size_t kColumns = 8 * 10 + 1;
    constexpr size_t kRows = 8 * 3 + 1;
    ASSERT_EQ(vertices.size(), 2 * (kColumns + kRows));
    struct Line
    {
        const char* m_What;
        size_t m_Line;
        uint32_t m_Colour;
        float m_From[2];
        float m_To[2];
    };
    // Columns come first, so row lines are found from kColumns on. At zoom 20 the alpha of a tile
    // line follows its fade: 0x7F when full, 0x71 at eight ninths and 0x38 at four ninths. Lines
    // inside a tile have faded out to alpha 0, and the outer edges are opaque red whatever their
    // weight.
    const Line lines[] = {
        {"left edge", 0, 0xFFFF0000u, {0.0f, 0.0f}, {0.0f, 3.0f}},
        {"odd sub-tile line", 1, 0x00FFFFFFu, {0.125f, 0.0f}, {0.125f, 3.0f}},
        {"half-tile line", 4, 0x00FFFFFFu, {0.5f, 0.0f}, {0.5f, 3.0f}},
        {"odd tile line", 8, 0x38FFFF00u, {1.0f, 0.0f}, {1.0f, 3.0f}},
        {"even tile line", 16, 0x71FFFF00u, {2.0f, 0.0f}, {2.0f, 3.0f}},
        {"tile line at 8", 64, 0x7FFFFF00u, {8.0f, 0.0f}, {8.0f, 3.0f}},
        {"right edge", kColumns - 1, 0xFFFF0000u, {10.0f, 0.0f}, {10.0f, 3.0f}},
        {"top edge", kColumns, 0xFFFF0000u, {0.0f, 0.0f}, {10.0f, 0.0f}},
        {"first row tile line", kColumns + 8, 0x38FFFF00u, {0.0f, 1.0f}, {10.0f, 1.0f}},
        {"bottom edge", kColumns + kRows - 1, 0xFFFF0000u, {0.0f, 3.0f}, {10.0f, 3.0f}},
    };
    for (const Line& line : lines)
    {
        // Line n takes vertices 2n and 2n + 1, its start and its end.
        const SColouredVertex& from = vertices[2 * line.m_Line];
        const SColouredVertex& to = vertices[2 * line.m_Line + 1];
        EXPECT_EQ(from.colour, line.m_Colour) << line.m_What;
        EXPECT_EQ(to.colour, line.m_Colour) << line.m_What;
        EXPECT_FLOAT_EQ(from.x, line.m_From[0]) << line.m_What;
        EXPECT_FLOAT_EQ(from.y, line.m_From[1]) << line.m_What;
        EXPECT_FLOAT_EQ(to.x, line.m_To[0]) << line.m_What;
        EXPECT_FLOAT_EQ(to.y, line.m_To[1]) << line.m_What;
    }
}

// The cases fit one rule: divide the zoom by the weight, take that from 30, divide by 22.5 and
// keep the result between 0 and 1. Weight 2 at zoom 20 gives (30 - 10) / 22.5 = 8/9. Weight 8
// gives more than 1 and is held at 1, and weight 0.125 falls below 0 and is held at 0.
TEST(MapGridTest, ALinesFadeFollowsItsWeightAndTheZoom)
{
    struct Case
    {
        float m_Weight;
        float m_Zoom;
        float m_Fade;
    };
    const Case cases[] = {
        {1.0f, 20.0f, 4.0f / 9.0f}, {8.0f, 20.0f, 1.0f}, {0.125f, 20.0f, 0.0f},
        {1.0f, 7.5f, 1.0f},         {1.0f, 30.0f, 0.0f}, {0.5f, 10.0f, 4.0f / 9.0f},
        {2.0f, 20.0f, 8.0f / 9.0f},
    };
    for (const Case& test : cases)
    {
        EXPECT_NEAR(CMapGrid::LineFade(test.m_Weight, test.m_Zoom), test.m_Fade, 1e-6f)
            << test.m_Weight << " at " << test.m_Zoom;
    }
}

TEST(MapGridTest, TileLinesWeighTheirPlaceInTheMapNotInTheSegment)
{
    CMapGrid grid;
    // The segment starts at tile 7: its line 8 lies on tile 8.
    grid.Rebuild(7, 0, 3, 1);
    grid.Colour(20.0f);
    EXPECT_EQ(grid.GetVertices()[2 * 8].colour, 0x7FFFFF00u);
    EXPECT_EQ(grid.GetVertices()[2 * 16].colour, 0x38FFFF00u);
}

TEST(MapGridTest, TheLinesAreColouredAgainOnlyWhenTheZoomChanges)
{
    CMapGrid grid;
    grid.Rebuild(0, 0, 2, 2);
    grid.Colour(20.0f);
    // The same zoom again must not touch the vertices; the counter shows whether it did.
    grid.Colour(20.0f);
    EXPECT_EQ(grid.GetColourings(), 1);
    // At 7.5 a line of weight 1 reaches a fade of (30 - 7.5) / 22.5 = 1, hence the full 0x7F
    // below.
    grid.Colour(7.5f);
    EXPECT_EQ(grid.GetColourings(), 2);
    EXPECT_EQ(grid.GetVertices()[2 * 8].colour, 0x7FFFFF00u) << "an odd tile line is fully seen at zoom 7.5";
}

class MapDrawTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
        m_Tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // tileset that did not load.
        ASSERT_TRUE(m_Tileset->Load(CMap::kDefaultTileset));
    }

    // A row of tiles from (0, 0), each the shipped tileset's first.
    CMapSegment* AddRow(CMap& map, uint32_t width)
    {
        CMapSegment* const segment = map.CreateSegment(nullptr);
        segment->SetRect(0, 0, width, 1);
        for (uint32_t column = 0; column < width; ++column)
        {
            const auto x = static_cast<int32_t>(column);
            // This has to be EXPECT and not ASSERT, because GoogleTest's fatal assertions can only
            // be used in functions that return void.
            EXPECT_TRUE(segment->SetTile(x, 0, new CMapTile(1, m_Tileset.Get(), x, 0), 0.0));
        }
        return segment;
    }

    size_t CountCalls(const std::string& start)
    {
        // Looking back from position 0 can only match at the very start, so this counts the calls
        // that begin with the text.
        return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                 [&](const auto& call)
                                                 { return call.ToString().rfind(start, 0) == 0; }));
    }

    TextTilesetSource m_Tilesets;
    Corvath::CountedPtr<CTileset> m_Tileset;
};

TEST_F(MapDrawTest, OnlyTheTilesInViewAreDrawnAndTheGridOnlyForTheEditor)
{
    struct Case
    {
        const char* m_What;
        float m_CameraX;
        bool m_NoGrid;
        bool m_ForEditor;
        bool m_GridOnly;
        size_t m_Tiles;
        size_t m_Grids;
    };
    // Seen from z -20 the square reaches 19.14 to each side: cells 0 to 19 from x 0, 10 to 39 from x 30, 20
    // to 39 from x 40.
    const Case cases[] = {
        {"play", 0.0f, false, false, false, 20, 0},
        {"play to the right", 40.0f, false, false, false, 20, 0},
        {"play in the middle", 30.0f, false, false, false, 30, 0},
        {"out of view", 100.0f, false, true, false, 0, 0},
        {"editor", 0.0f, false, true, false, 20, 1},
        {"editor without grid", 0.0f, true, true, false, 20, 0},
        {"grid only", 0.0f, false, true, true, 0, 1},
    };
    for (const Case& test : cases)
    {
        CMap map(m_Tilesets);
        AddRow(map, 40);
        Corvath::CCamera camera = CameraAt(test.m_CameraX, 0.0f, -20.0f);
        // Building the map and its row may have used the device, so the count starts just before
        // the draw.
        Device().ClearCalls();
        map.DrawSegments(Graphics(), camera, true, test.m_NoGrid, test.m_ForEditor, test.m_GridOnly, 0.0f);
        EXPECT_EQ(CountCalls("DrawPrimitive(TriangleList"), test.m_Tiles) << test.m_What;
        EXPECT_EQ(CountCalls("DrawPrimitiveUP(LineList"), test.m_Grids) << test.m_What;
    }
}

TEST_F(MapDrawTest, WithoutPerspectiveEachSegmentGetsAnOrthographicView)
{
    CMap map(m_Tilesets);
    AddRow(map, 2);
    Corvath::CCamera camera = CameraAt(0.0f, 0.0f, -20.0f);
    // Drawing without perspective changes the projection of the camera passed in, and the change
    // is still there after the call. That is why the result is read from the camera and compared
    // with a second one set by hand.
    map.DrawSegments(Graphics(), camera, false, false, false, false, 0.0f);
    Corvath::CCamera expected = CameraAt(0.0f, 0.0f, -20.0f);
    expected.SetOrthographic(10.0f, 1.0f, 10000.0f);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_FLOAT_EQ(camera.Projection().At(row, column), expected.Projection().At(row, column));
        }
    }
}

TEST_F(MapDrawTest, TheGridFollowsAResizedSegment)
{
    CMap map(m_Tilesets);
    CMapSegment* const segment = AddRow(map, 2);
    Corvath::CCamera camera = CameraAt(0.0f, 0.0f, -20.0f);
    map.DrawSegments(Graphics(), camera, true, false, true, true, 0.0f);
    // Two tiles by one have 8 * 2 + 1 = 17 columns and 8 * 1 + 1 = 9 rows.
    EXPECT_EQ(segment->GetGridOverlay().GetVertices().size(), 2u * (17 + 9));
    segment->SetRect(0, 0, 3, 2);
    // The new size has to reach the grid by the next draw: three tiles by two give 25 columns and
    // 17 rows. Keeping the old lines would leave the count at 52 instead of 84.
    map.DrawSegments(Graphics(), camera, true, false, true, true, 0.0f);
    EXPECT_EQ(segment->GetGridOverlay().GetVertices().size(), 2u * (25 + 17));
}

} // namespace

// Segments edited in place: their rectangle, their cells and the index of the cells that hold tiles.

#include "Map/MapSegment.h"
#include "Map/MapTile.h"

#include "TextTilesetSource.h"

#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Segments are locals of each test and are gone before TearDown gives back the fixture's own
// references. A count of 2 therefore means that the segment and the test both hold a tile, and 1
// means that only the test does.
class MapSegmentTest : public ::testing::Test
{
protected:
    // A tile of id 1 for the cell; the segment takes the reference.
    CMapTile* NewTile(int32_t x, int32_t y) const { return new CMapTile(1, m_Tileset.Get(), x, y); }

    // Puts a tile into the cell and keeps a reference of the test's own, to see when the segment lets go.
    CMapTile* Place(CMapSegment& segment, int32_t x, int32_t y)
    {
        CMapTile* const tile = NewTile(x, y);
        // The extra reference has to come before SetTile, which hands the first one to the
        // segment. Without it a tile the segment lets go would be deleted, and reading its count
        // would touch freed memory.
        tile->AddRef();
        m_Watched.push_back(tile);
        // The segment's own depth is passed because a cell is refused at another depth.
        EXPECT_TRUE(segment.SetTile(x, y, tile, segment.GetDepth()));
        return tile;
    }

    void TearDown() override
    {
        for (CMapTile* const tile : m_Watched)
        {
            tile->Release();
        }
    }

    TextTilesetSource m_Source;
    // Initialised from m_Source, so it must stay declared after it.
    Corvath::CountedPtr<CTileset> m_Tileset = m_Source.GetTileset("t");
    std::vector<CMapTile*> m_Watched;
};

struct RectCase
{
    const char* m_What;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*m_Change)(CMapSegment&);
    int32_t m_X, m_Y;
    uint32_t m_Width, m_Height;
};

TEST_F(MapSegmentTest, RectanglesAreLimitedExceptByResize)
{
    // Corners are inclusive and may come swapped: (5, 2) and (1, 7) give x 1, y 2, width 5 - 1 + 1
    // = 5 and height 7 - 2 + 1 = 6. Corners at -1000 and 1000 span 2001 columns, cut to 300
    // counted from the left one. The Resize and SetPosition rows also rely on a new segment being
    // 20 x 15 at (0, 0).
    const RectCase cases[] = {
        {"width 0 becomes 1", [](CMapSegment& s) { s.SetRect(2, 3, 0, 5); }, 2, 3, 1, 5},
        {"400 becomes 300", [](CMapSegment& s) { s.SetRect(-1, 0, 400, 301); }, -1, 0, 300, 300},
        {"corners in any order", [](CMapSegment& s) { s.SetCorners(5, 2, 1, 7); }, 1, 2, 5, 6},
        {"one corner cell", [](CMapSegment& s) { s.SetCorners(4, 4, 4, 4); }, 4, 4, 1, 1},
        {"far corners are limited", [](CMapSegment& s) { s.SetCorners(-1000, 0, 1000, 0); }, -1000, 0, 300,
         1},
        {"resize takes the size as given", [](CMapSegment& s) { s.Resize(400, 2); }, 0, 0, 400, 2},
        {"a move keeps the size", [](CMapSegment& s) { s.SetPosition(-4, 9); }, -4, 9, 20, 15},
    };
    for (const RectCase& test : cases)
    {
        CMapSegment segment(nullptr);
        // Cleared first, so that the flag checked below can only come from the change under test.
        segment.ClearNeedsRebuild();
        test.m_Change(segment);
        EXPECT_EQ(segment.GetX(), test.m_X) << test.m_What;
        EXPECT_EQ(segment.GetY(), test.m_Y) << test.m_What;
        EXPECT_EQ(segment.GetWidth(), test.m_Width) << test.m_What;
        EXPECT_EQ(segment.GetHeight(), test.m_Height) << test.m_What;
        EXPECT_TRUE(segment.NeedsRebuild()) << test.m_What;
        // Every cell of the new rectangle takes a tile, and none beyond it.
        const int32_t right = test.m_X + static_cast<int32_t>(test.m_Width) - 1;
        // For x 2, y 3 and size 1 x 5 the last cell is (2, 7). A null tile is enough to ask
        // whether a cell exists, since SetTile answers by position and depth.
        const int32_t top = test.m_Y + static_cast<int32_t>(test.m_Height) - 1;
        EXPECT_TRUE(segment.SetTile(right, top, nullptr, 0.0)) << test.m_What;
        EXPECT_FALSE(segment.SetTile(right + 1, top, nullptr, 0.0)) << test.m_What;
        EXPECT_FALSE(segment.SetTile(test.m_X, test.m_Y - 1, nullptr, 0.0)) << test.m_What;
    }
}

// A change of size keeps tiles at their map position, so their column and row within the segment
// change. With the origin moved to (1, 1), the tile at (3, 3) goes from column 3, row 3 to column
// 2, row 2.
TEST_F(MapSegmentTest, ShrinkingDropsTheTilesOutsideAndKeepsTheOthersWhereTheyAre)
{
    CMapSegment segment(nullptr);
    segment.SetRect(0, 0, 4, 4);
    CMapTile* const corner = Place(segment, 0, 0);
    CMapTile* const far = Place(segment, 3, 3);
    CMapTile* const inner = Place(segment, 1, 2);

    segment.SetRect(1, 1, 3, 3);
    EXPECT_EQ(corner->RefCount(), 1u) << "the segment let go of the tile outside";
    EXPECT_EQ(far->RefCount(), 2u);
    CMapTile* found = nullptr;
    ASSERT_TRUE(segment.GetTile(3, 3, 0.0, found));
    EXPECT_EQ(found, far);
    ASSERT_TRUE(segment.GetTile(1, 2, 0.0, found));
    EXPECT_EQ(found, inner);
    // An empty cell inside the rectangle still answers true, with a null tile. Only a cell outside
    // answers false, as (0, 0) does below.
    ASSERT_TRUE(segment.GetTile(2, 2, 0.0, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(segment.GetTile(0, 0, 0.0, found));

    // A move of the same size carries the tiles along.
    segment.SetRect(11, 11, 3, 3);
    // The tile at (3, 3) was two columns and two rows from the origin (1, 1), and the same offset
    // from (11, 11) is (13, 13).
    ASSERT_TRUE(segment.GetTile(13, 13, 0.0, found));
    EXPECT_EQ(found, far);
}

struct DepthCase
{
    double m_SegmentDepth;
    double m_Asked;
    bool m_Holds;
};

// The tolerance grows with the depth. A difference of 0.000001 is accepted at 5.0 but refused when
// either side is 0, so nothing but 0 itself matches depth 0.
TEST_F(MapSegmentTest, CellsAnswerOnlyAtTheSegmentsDepth)
{
    const DepthCase cases[] = {
        {0.0, 0.0, true},  {0.0, 1e-6, false}, {5.0, 5.000001, true},
        {5.0, 5.1, false}, {-3.5, -3.5, true}, {1e-6, 0.0, false},
    };
    for (const DepthCase& test : cases)
    {
        CMapSegment segment(nullptr);
        segment.SetDepth(test.m_SegmentDepth);
        CMapTile* found = nullptr;
        EXPECT_EQ(segment.GetTile(0, 0, test.m_Asked, found), test.m_Holds)
            << test.m_SegmentDepth << " " << test.m_Asked;
        EXPECT_EQ(segment.SetTile(0, 0, nullptr, test.m_Asked), test.m_Holds) << test.m_SegmentDepth;
    }
}

TEST_F(MapSegmentTest, ATileReplacedIsReleasedAndATileRefusedStaysTheCallers)
{
    CMapSegment segment(nullptr);
    CMapTile* const first = Place(segment, 2, 2);
    CMapTile* const second = Place(segment, 2, 2);
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 2u);
    // Setting the tile it holds changes nothing.
    EXPECT_TRUE(segment.SetTile(2, 2, second, 0.0));
    // Dropping the old tile before taking the new one would leave 1 here, or delete the tile if
    // the segment were its only holder.
    EXPECT_EQ(second->RefCount(), 2u);

    // The cell (50, 50) lies outside the default 20 x 15 rectangle. This tile is not in m_Watched,
    // so the test releases it itself.
    CMapTile* const refused = NewTile(50, 50);
    EXPECT_FALSE(segment.SetTile(50, 50, refused, 0.0));
    EXPECT_EQ(refused->RefCount(), 1u);
    refused->Release();
}

struct IndexCase
{
    const char* m_What;
    uint32_t m_Width;
    uint32_t m_Height;
    // Counted row by row, column + row * width, and listed in ascending order because the test
    // compares them one by one with the solid cells.
    std::vector<int32_t> m_Filled; // cell indices with a tile
    // For each cell, the position in the solid cell list of the first tile at or to the right of
    // it in the same row, or -1 if there is none. With width 4 and tiles in cells 1 and 3, cells 0
    // and 1 give 0 and cells 2 and 3 give 1.
    std::vector<int32_t> m_Index;
};

TEST_F(MapSegmentTest, TheSolidIndexPointsEachCellAtTheNextTileOfItsRow)
{
    const IndexCase cases[] = {
        {"empty", 3, 2, {}, {-1, -1, -1, -1, -1, -1}},
        {"two tiles in the first row", 4, 2, {1, 3}, {0, 0, 1, 1, -1, -1, -1, -1}},
        {"a full row and a tile at the end of the next", 3, 2, {0, 1, 2, 5}, {0, 1, 2, 3, 3, 3}},
        {"nothing after the last tile of a row", 4, 1, {0}, {0, -1, -1, -1}},
        {"tiles between empty cells", 5, 1, {1, 3}, {0, 0, 1, 1, -1}},
    };
    for (const IndexCase& test : cases)
    {
        CMapSegment segment(nullptr);
        segment.SetRect(0, 0, test.m_Width, test.m_Height);
        for (const int32_t cell : test.m_Filled)
        {
            // Cell 5 of a segment 3 wide is column 2, row 1. The tiles themselves all claim (0,
            // 0), so the list must take its columns and rows from the segment's cells.
            segment.SetTile(cell % static_cast<int32_t>(test.m_Width),
                            cell / static_cast<int32_t>(test.m_Width), NewTile(0, 0), 0.0);
        }
        segment.BuildSolidIndex();
        EXPECT_TRUE(segment.IsSolidIndexBuilt()) << test.m_What;
        EXPECT_EQ(segment.GetSolidIndex(), test.m_Index) << test.m_What;
        // Must hold before the loop, which indexes the solid cells by the positions in m_Filled.
        ASSERT_EQ(segment.GetSolidCells().size(), test.m_Filled.size()) << test.m_What;
        for (size_t entry = 0; entry < test.m_Filled.size(); ++entry)
        {
            const CMapSegment::SSolidCell& cell = segment.GetSolidCells()[entry];
            EXPECT_EQ(cell.m_Column + cell.m_Row * static_cast<int32_t>(test.m_Width), test.m_Filled[entry]);
            CMapTile* found = nullptr;
            segment.GetTile(cell.m_Column, cell.m_Row, 0.0, found);
            EXPECT_EQ(cell.m_Tile, found) << test.m_What;
        }
    }
}

TEST_F(MapSegmentTest, TheSolidIndexNeverNamesADeletedTile)
{
    CMapSegment segment(nullptr);
    segment.SetRect(0, 0, 3, 1);
    // The segment holds the only reference, so clearing the cell deletes the tile and a stale
    // entry would point at freed memory.
    segment.SetTile(1, 0, NewTile(1, 0), 0.0);
    segment.BuildSolidIndex();
    segment.SetTile(1, 0, nullptr, 0.0);
    // BuildSolidIndex is not called again, yet the list and the index must already show the
    // change.
    EXPECT_TRUE(segment.GetSolidCells().empty());
    EXPECT_EQ(segment.GetSolidIndex(), (std::vector<int32_t>{-1, -1, -1}));
    segment.SetTile(2, 0, NewTile(2, 0), 0.0);
    // Shrinking to two columns drops the tile at column 2, and the index must also shrink to one
    // entry per remaining cell.
    segment.SetRect(0, 0, 2, 1);
    EXPECT_TRUE(segment.GetSolidCells().empty());
    EXPECT_EQ(segment.GetSolidIndex(), (std::vector<int32_t>{-1, -1}));
}

} // namespace

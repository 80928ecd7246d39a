/*
 * Checks a grid that sorts shapes into cells by their bounds and makes collision pairs from shapes
 * that come close. Adding a shape enters it in the cells its reach covers, Update sorts moved
 * shapes again, and GeneratePairs writes what it finds to a contact map. Some tests look at the
 * cells of a grid of their own, while the pair tests use a fixture that owns grid, map and bodies
 * together. Pairs and contacts come from shared pools, so the fixture hands them back before it
 * frees the pools.
 */
#include "Physics/Collision/ContactMap.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/PairPool.h"
#include "Physics/ContactPool.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace
{

using Corvath::CBody;
using Corvath::CGridSpace;
using Corvath::ContactMap;
using Corvath::IShape;
using Corvath::Vector3;
using PhysicsTest::BodyPtr;
using PhysicsTest::MakeCircle;

using CellSet = std::set<std::pair<uint32_t, uint32_t>>;

// Looks in both lists of a cell, as dynamic and static shapes are kept apart. The set is ordered
// by (column, row), so tests need not care in which order cells were filled.
CellSet CellsHolding(const CGridSpace& grid, const IShape& shape)
{
    CellSet cells;
    for (uint32_t x = 0; x < grid.GetCellCountX(); ++x)
    {
        for (uint32_t y = 0; y < grid.GetCellCountY(); ++y)
        {
            const CGridSpace::Cell& cell = grid.GetCell(x, y);
            if (cell.m_DynamicShapes.Contains(&shape) || cell.m_StaticShapes.Contains(&shape))
            {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

IShape& ShapeOf(const BodyPtr& body)
{
    return *body->GetShapes()[0];
}

// Origin (0, 0), 10 x 6 in cells of 2 x 2; pairs found are handed back to the pools at the end.
class GridSpace : public testing::Test
{
protected:
    // The order matters: pairs go back and bodies drop their contacts while both still exist, and
    // the pools that hold that memory are freed last.
    ~GridSpace() override
    {
        for (Corvath::ContactPair* const pair : m_Map.Pairs())
        {
            Corvath::ReleasePair(pair);
        }
        for (const BodyPtr& body : m_Bodies)
        {
            body->ClearContacts();
        }
        Corvath::FreePairPool();
        Corvath::FreeContactPool();
    }

    // The grid and the caller refer to the body and its shapes, not to the BodyPtr, so those
    // references stay valid when the vector grows and moves its pointers.
    CBody& Add(BodyPtr body)
    {
        for (IShape* const shape : body->GetShapes())
        {
            m_Grid.AddShape(*shape);
        }
        m_Bodies.push_back(std::move(body));
        return *m_Bodies.back();
    }

    // Members are destroyed in reverse order, so the bodies go first, while the grid that lists
    // their shapes still exists.
    CGridSpace m_Grid{0.0f, 0.0f, 10.0f, 6.0f, 5, 3};
    ContactMap m_Map;
    std::vector<BodyPtr> m_Bodies;
};

struct CellCase
{
    const char* name;
    Vector3 centre;
    float radius;
    CellSet cells;
};

void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << c.name;
}

class GridCells : public testing::TestWithParam<CellCase>
{
};

// A shape's reach is its bounds grown by 0.1 to every side.
TEST_P(GridCells, HoldAShapeWhereverItsReachCovers)
{
    const CellCase& c = GetParam();
    CGridSpace grid(0.0f, 0.0f, 10.0f, 6.0f, 5, 3);
    const BodyPtr body = MakeCircle(c.centre, c.radius);
    // The NaN case passes this check too: its shape counts as contained, is listed by the grid and
    // knows the grid, yet sits in no cell.
    ASSERT_TRUE(grid.Contains(ShapeOf(body)));
    grid.AddShape(ShapeOf(body));
    EXPECT_EQ(CellsHolding(grid, ShapeOf(body)), c.cells);
    EXPECT_TRUE(grid.HasShape(ShapeOf(body)));
    EXPECT_TRUE(ShapeOf(body).GetSpaces().Contains(&grid));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridCells,
    testing::Values(CellCase{"InsideOneCell", {3, 3, 0}, 0.5f, {{1, 1}}},
                    CellCase{"AcrossTwoColumns", {4, 3, 0}, 0.5f, {{1, 1}, {2, 1}}},
                    CellCase{"AcrossFourCells", {4, 4, 0}, 0.5f, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
                    CellCase{"PastTheRightEdge", {9.8f, 3, 0}, 0.5f, {{4, 1}}},
                    CellCase{"PastTheLowerLeftCorner", {0, 0, 0}, 0.5f, {{0, 0}}},
                    CellCase{"ReachingInOverTheRightEdge", {10.5f, 3, 0}, 0.5f, {{4, 1}}},
                    CellCase{"ReachingIntoTheNextColumn", {2.55f, 3, 0}, 0.5f, {{0, 1}, {1, 1}}},
                    CellCase{
                        "NotANumberTakesNoCell", {std::numeric_limits<float>::quiet_NaN(), 3, 0}, 0.5f, {}}),
    [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

TEST(GridContains, ShapesBeyondTheRectangleAreNotContained)
{
    const CGridSpace grid(0.0f, 0.0f, 10.0f, 6.0f, 5, 3);
    // The reach of the first circle begins at 11.4, beyond the right edge at 10, and that of the
    // second ends at -1.4, below the grid. The third reaches in to 0.2, and a partial overlap is
    // enough.
    EXPECT_FALSE(grid.Contains(ShapeOf(MakeCircle({12, 3, 0}, 0.5f))));
    EXPECT_FALSE(grid.Contains(ShapeOf(MakeCircle({3, -2, 0}, 0.5f))));
    EXPECT_TRUE(grid.Contains(ShapeOf(MakeCircle({-0.4f, 3, 0}, 0.5f))));
}

TEST(GridContains, CellCountZeroCountsAsOne)
{
    CGridSpace grid(0.0f, 0.0f, 10.0f, 6.0f, 0, 0);
    EXPECT_EQ(grid.GetCellCountX(), 1u);
    EXPECT_EQ(grid.GetCellCountY(), 1u);
    // Near the far corner on purpose: the single cell spans the whole 10 x 6, so even this circle
    // belongs to (0, 0).
    const BodyPtr body = MakeCircle({9, 5, 0}, 0.5f);
    grid.AddShape(ShapeOf(body));
    EXPECT_EQ(CellsHolding(grid, ShapeOf(body)), (CellSet{{0, 0}}));
}

TEST_F(GridSpace, UpdateMovesTheShapesOfMovedBodies)
{
    CBody& ball = Add(MakeCircle({3, 3, 0}, 0.5f));
    CBody& wall = Add(MakeCircle({5, 5, 0}, 0.5f, {.dynamic = false}));
    ball.SetPosition({7, 3, 0}, false);
    // The grid sorts by the shapes' bounds, so these must follow the body before Update runs. The
    // new reach, 6.4 to 7.6, lies in column 3.
    ball.UpdateShapes();
    m_Grid.Update();
    EXPECT_EQ(CellsHolding(m_Grid, *ball.GetShapes()[0]), (CellSet{{3, 1}}));
    EXPECT_EQ(CellsHolding(m_Grid, *wall.GetShapes()[0]), (CellSet{{2, 2}}));
}

TEST_F(GridSpace, RemovedShapesLeaveEveryCell)
{
    // Centred where four cells meet, so removal has to clear all four.
    CBody& ball = Add(MakeCircle({4, 4, 0}, 0.5f));
    IShape& shape = *ball.GetShapes()[0];
    m_Grid.RemoveShape(shape);
    EXPECT_TRUE(CellsHolding(m_Grid, shape).empty());
    EXPECT_FALSE(m_Grid.HasShape(shape));
    EXPECT_TRUE(shape.GetSpaces().IsEmpty());
    // A second removal finds nothing to do.
    m_Grid.RemoveShape(shape);
    EXPECT_FALSE(m_Grid.HasShape(shape));
}

// One dynamic and one static body, so both lists of a cell must be emptied.
TEST_F(GridSpace, RemoveAllShapesEmptiesTheCells)
{
    CBody& ball = Add(MakeCircle({4, 4, 0}, 0.5f));
    CBody& wall = Add(MakeCircle({7, 3, 0}, 0.5f, {.dynamic = false}));
    m_Grid.RemoveAllShapes();
    EXPECT_TRUE(CellsHolding(m_Grid, *ball.GetShapes()[0]).empty());
    EXPECT_TRUE(CellsHolding(m_Grid, *wall.GetShapes()[0]).empty());
    EXPECT_FALSE(m_Grid.HasShape(*wall.GetShapes()[0]));
}

TEST_F(GridSpace, APairIsMadeOnceWhileItIsInTheMap)
{
    // Both circles reach into cells (1, 1) and (2, 1).
    Add(MakeCircle({3.5f, 3, 0}, 0.75f));
    // The circles meet in two cells but must give one pair, and a second pass must neither add the
    // pair again nor add a second contact to it.
    Add(MakeCircle({4.5f, 3, 0}, 0.75f));
    m_Grid.GeneratePairs(m_Map);
    ASSERT_EQ(m_Map.Count(), 1u);
    EXPECT_EQ(m_Map.Pairs()[0]->m_Contacts.Count(), 1u);
    m_Grid.GeneratePairs(m_Map);
    ASSERT_EQ(m_Map.Count(), 1u);
    EXPECT_EQ(m_Map.Pairs()[0]->m_Contacts.Count(), 1u);
}

TEST_F(GridSpace, PairsAreKeptEvenWithoutContacts)
{
    // Bounds overlap at the corner, the circles do not.
    Add(MakeCircle({3, 3, 0}, 0.5f));
    // The bounds overlap from 3.4 to 3.5 on both axes, but the centres are 0.9 x 1.414 = 1.27
    // apart, more than the radii's sum of 1.
    Add(MakeCircle({3.9f, 3.9f, 0}, 0.5f));
    m_Grid.GeneratePairs(m_Map);
    ASSERT_EQ(m_Map.Count(), 1u);
    EXPECT_TRUE(m_Map.Pairs()[0]->m_Contacts.IsEmpty());
}

// The circles overlap in a shared cell, yet no pair is made, because a search starts from dynamic
// shapes.
TEST_F(GridSpace, StaticShapesDoNotStartASearch)
{
    Add(MakeCircle({3, 3, 0}, 0.5f, {.dynamic = false}));
    Add(MakeCircle({3.5f, 3, 0}, 0.5f, {.dynamic = false}));
    m_Grid.GeneratePairs(m_Map);
    EXPECT_EQ(m_Map.Count(), 0u);
}

// A pair needs one match between a shape's mask and the other's category, in either direction. In
// FirstInterested the first mask 4 meets category 4 although the second mask is 0; in
// MasksMissEachOther both 2 & 4 and 8 & 1 are 0.
struct FilterCase
{
    const char* name;
    bool sameBody;
    uint32_t firstCategory;
    uint32_t firstMask;
    uint32_t secondCategory;
    uint32_t secondMask;
    bool paired;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class GridFilter : public GridSpace, public testing::WithParamInterface<FilterCase>
{
};

TEST_P(GridFilter, PairsOnlyShapesOfDifferentBodiesThatMeanToMeet)
{
    const FilterCase& c = GetParam();
    Corvath::SCircleShapeDesc first;
    first.m_Category = c.firstCategory;
    first.m_Mask = c.firstMask;
    Corvath::SCircleShapeDesc second = first;
    second.m_Offset = {0.5f, 0, 0};
    second.m_Category = c.secondCategory;
    second.m_Mask = c.secondMask;
    // The same-body case uses filters that would match, so sharing a body is what prevents the
    // pair.
    if (c.sameBody)
    {
        Corvath::SBodyDesc desc;
        desc.m_Position = {3, 3, 0};
        desc.m_Shapes.Append(&first);
        desc.m_Shapes.Append(&second);
        Add(BodyPtr(CBody::Create(desc)));
    }
    else
    {
        for (Corvath::SCircleShapeDesc* const shape : {&first, &second})
        {
            Corvath::SBodyDesc desc;
            desc.m_Position = {3, 3, 0};
            desc.m_Shapes.Append(shape);
            Add(BodyPtr(CBody::Create(desc)));
        }
    }
    m_Grid.GeneratePairs(m_Map);
    EXPECT_EQ(m_Map.Count(), c.paired ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridFilter,
                         testing::Values(FilterCase{"SameBody", true, 1, 1, 1, 1, false},
                                         FilterCase{"DefaultFilters", false, 1, 1, 1, 1, true},
                                         FilterCase{"MasksMissEachOther", false, 1, 2, 4, 8, false},
                                         FilterCase{"FirstInterested", false, 1, 4, 4, 0, true},
                                         FilterCase{"SecondInterested", false, 1, 0, 2, 1, true},
                                         FilterCase{"NoCategories", false, 0, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

} // namespace

/*
 * Takes a game region from construction to dragging: its outline, the physics body built from that
 * outline, the contacts the body gathers, and the moves that reshape it. The fixture holds a
 * simulation, one region and the balls a test drops in. SetPoints takes an outline and builds the
 * body, AddToWorld or SyncBody puts the body into the simulation, and stepping fills the contact
 * list that answers whether a body or object is inside. Rotate and Scale need BeginTransform
 * first, because they work from the copy of the points it takes.
 */
#include "TestMatterObject.h"

#include "GameRegion/GameRegion.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

// Points compare exactly: the region keeps or reverses them, it does not recompute them.
bool operator==(const Vec2& a, const Vec2& b)
{
    return a.x == b.x && a.y == b.y;
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands outside the unnamed
// namespace; a failed comparison then shows coordinates instead of raw bytes.
void PrintTo(const Vec2& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace
{

using Corvath::CBody;

// Starts at the bottom left and goes up the left side, which is clockwise with y upwards. The
// tests count on its area of 4 and its centroid at the origin.
const std::vector<Vec2> kClockwiseSquare{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
// The same corners from the same start, the other way round.
const std::vector<Vec2> kAnticlockwiseSquare{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

std::vector<Vec2> Moved(const std::vector<Vec2>& points, float dx, float dy)
{
    std::vector<Vec2> moved;
    for (const Vec2& point : points)
    {
        moved.push_back({point.x + dx, point.y + dy});
    }
    return moved;
}

// A physics world over [-50, 50] x [-50, 50] with one region and the bodies the test drops into it.
class GameRegionTest : public ::testing::Test
{
protected:
    GameRegionTest()
    {
        // The world is handed a raw pointer here; the destructor has the world delete it through
        // DeleteCollisionSpaces.
        m_World.AddCollisionSpace(new Corvath::CGridSpace(-50.0f, -50.0f, 100.0f, 100.0f, 50, 50));
    }
    ~GameRegionTest() override
    {
        // Members are destroyed only after this body has run, so the balls leave the world while
        // they are still alive. The region goes next, while the simulation it was given still
        // exists, and the collision spaces go last.
        for (const std::unique_ptr<CBody>& body : m_Bodies)
        {
            m_World.RemoveBody(body.get());
        }
        m_Region.reset();
        m_World.Clear();
        m_World.DeleteCollisionSpaces();
    }

    // A dynamic ball of radius 0.25 at rest.
    CBody& Ball(float x, float y)
    {
        Corvath::SCircleShapeDesc shape;
        shape.m_Radius = 0.25f;
        Corvath::SBodyDesc desc;
        desc.m_Position = {x, y, 0.0f};
        // The description holds the address of the local shape, so the shape has to live until
        // Create has returned.
        desc.m_Shapes.Append(&shape);
        m_Bodies.emplace_back(CBody::Create(desc));
        m_World.AddBody(m_Bodies.back().get());
        // The reference stays valid when later balls make the vector grow, because the vector
        // moves the owning pointers and not the bodies.
        return *m_Bodies.back();
    }

    // Declared before the region, which receives its address: it is constructed first and
    // destroyed last.
    Corvath::CSimulation m_World;
    std::unique_ptr<CGameRegion> m_Region = std::make_unique<CGameRegion>(7, &m_World, nullptr);
    std::vector<std::unique_ptr<CBody>> m_Bodies;
};

TEST_F(GameRegionTest, ANewRegionIsNamedByItsIdTranslucentUnseenListedAndEmpty)
{
    EXPECT_EQ(m_Region->GetName(), "Region 7");
    EXPECT_EQ(m_Region->GetID(), 7);
    // The top byte of the colour is its alpha, so 0x7F is 127 of 255, about half opaque.
    EXPECT_EQ(m_Region->GetColour() >> 24, 0x7Fu);
    EXPECT_FALSE(m_Region->IsVisible());
    EXPECT_TRUE(m_Region->IsListed());
    EXPECT_TRUE(m_Region->GetPoints().empty());
    EXPECT_EQ(m_Region->GetBody(), nullptr);
    EXPECT_FALSE(m_Region->ContainsPoint({0.0f, 0.0f}));
}

TEST_F(GameRegionTest, EitherOrientationGivesAClockwiseOutlineTwoTrianglesAndTheSameBody)
{
    for (const std::vector<Vec2>& points : {kClockwiseSquare, kAnticlockwiseSquare})
    {
        // The square is moved off the origin so that the centre read back, (3, 2), shows where the
        // body was placed. The second pass replaces the outline and body of the first in the same
        // region.
        m_Region->SetPoints(Moved(points, 3.0f, 2.0f));
        EXPECT_EQ(m_Region->GetPoints().size(), 4u);
        EXPECT_EQ(m_Region->GetFillTriangleCount(), 2u);
        ASSERT_NE(m_Region->GetBody(), nullptr);
        const Corvath::Vector3 centre = m_Region->GetCentre();
        EXPECT_NEAR(centre.x, 3.0f, 1e-5f);
        EXPECT_NEAR(centre.y, 2.0f, 1e-5f);
        EXPECT_NEAR(m_Region->GetArea(), 4.0f, 1e-5f);
        EXPECT_FLOAT_EQ(m_Region->GetRotation(), 0.0f);
        EXPECT_FALSE(m_Region->GetBody()->IsSolid());
        EXPECT_EQ(m_Region->GetBody()->GetShapes()[0]->GetCategory(), CGameRegion::kCollisionCategory);
        EXPECT_EQ(m_Region->GetBody()->GetShapes()[0]->GetMask(), CGameRegion::kCollisionMask);
    }
    // The region still holds the outline of the last, anticlockwise pass. Reversed, it starts at
    // (2, 3) and ends at (2, 1), so it is the same loop as the clockwise square but starts at
    // another corner; comparing with that constant would fail.
    const std::vector<Vec2> given = Moved(kAnticlockwiseSquare, 3.0f, 2.0f);
    EXPECT_EQ(m_Region->GetPoints(), std::vector<Vec2>(given.rbegin(), given.rend()))
        << "reversed into clockwise order";
}

TEST_F(GameRegionTest, TheBodyListsEachBodyTouchingItOnceUntilCleared)
{
    m_Region->SetPoints(kClockwiseSquare);
    m_Region->AddToWorld();
    ASSERT_TRUE(m_Region->GetBody()->IsInSimulation());
    CBody& inside = Ball(0.2f, 0.3f);
    Ball(10.0f, 10.0f);
    EXPECT_FALSE(m_Region->HasContacts());
    // Contacts appear only once the world steps. The second step finds the same ball again, and
    // the exact list below would show it if it were entered twice.
    for (int step = 0; step < 2; ++step)
    {
        m_World.Step(1.0f / 30.0f);
    }
    EXPECT_TRUE(m_Region->HasContacts());
    EXPECT_EQ(m_Region->GetContacts(), std::vector<CBody*>{&inside});
    EXPECT_TRUE(m_Region->ContainsBody(&inside));
    EXPECT_NEAR(inside.GetPosition().x, 0.2f, 1e-5f) << "a region pushes nothing";
    EXPECT_FALSE(m_Region->GetBody()->IsDynamic()) << "and nothing moves it";
    m_Region->ClearBodies();
    EXPECT_FALSE(m_Region->HasContacts());
    EXPECT_FALSE(m_Region->ContainsBody(&inside));
    // The ball lies still for 120 steps of 1/30 s, four seconds, and has to be reported anew in
    // each step after the list was emptied.
    for (int step = 0; step < 120; ++step)
    {
        m_Region->ClearBodies();
        m_World.Step(1.0f / 30.0f);
        EXPECT_TRUE(m_Region->ContainsBody(&inside)) << "step " << step;
    }
}

TEST_F(GameRegionTest, AnObjectIsInTheRegionWhileItsBodyTouchesIt)
{
    m_Region->SetPoints(kClockwiseSquare);
    m_Region->AddToWorld();
    const ObjectHolder<CTestMatterObject> inside = MakeTestObject({0.5f, 0.0f, 0.0f});
    const ObjectHolder<CTestMatterObject> outside = MakeTestObject({20.0f, 0.0f, 0.0f});
    inside->AddToWorld(m_World);
    outside->AddToWorld(m_World);
    m_World.Step(1.0f / 30.0f);
    EXPECT_TRUE(m_Region->Contains(*inside));
    EXPECT_FALSE(m_Region->Contains(*outside));
    // The object has not moved, yet it no longer counts as inside: the answer comes from the
    // contacts gathered by the last steps, not from a fresh look at the geometry.
    m_Region->ClearBodies();
    EXPECT_FALSE(m_Region->Contains(*inside));
    // These bodies belong to the objects and are not in m_Bodies, so the fixture's destructor
    // would not take them out of the world.
    inside->RemoveFromWorld(m_World);
    outside->RemoveFromWorld(m_World);
}

TEST_F(GameRegionTest, MovingTheBodyLeavesThePointsAndACameraSectionKeepsTheBodyInTheWorld)
{
    m_Region->SetPoints(kClockwiseSquare);
    m_Region->AddToWorld();
    m_Region->MoveBodyTo(5.0f, -2.0f, 0.0f, 0.0f);
    EXPECT_NEAR(m_Region->GetCentre().x, 5.0f, 1e-5f);
    EXPECT_NEAR(m_Region->GetCentre().y, -2.0f, 1e-5f);
    EXPECT_EQ(m_Region->GetPoints(), kClockwiseSquare);

    // AddToWorld had put the body in; SyncBody takes it out again because no camera section is
    // set, and puts it back once there is one.
    m_Region->SyncBody();
    EXPECT_FALSE(m_Region->GetBody()->IsInSimulation()) << "without a camera section";
    const SCameraSettings section;
    m_Region->SetCameraSection(&section);
    m_Region->SyncBody();
    EXPECT_TRUE(m_Region->GetBody()->IsInSimulation());
    // A new outline replaces the body. Both counts at zero mean that the new one is not in the
    // world either until it is added.
    m_Region->SetPoints(Moved(kClockwiseSquare, 1.0f, 0.0f));
    EXPECT_EQ(m_World.GetDynamicBodies().Count() + m_World.GetStaticBodies().Count(), 0u)
        << "the old body left the world";
}

TEST_F(GameRegionTest, TheCameraAsksTheWindingTestAndTheNearestOutlinePoint)
{
    m_Region->SetPoints(kClockwiseSquare);
    const ICameraRegion& camera = *m_Region;
    EXPECT_TRUE(camera.Contains(0.5f, -0.5f));
    EXPECT_FALSE(camera.Contains(1.5f, 0.0f));
    float x = 0.0f;
    float y = 0.0f;
    // This call gives the nearest point itself, (1, 0.5), through its last two arguments, while
    // OffsetToOutline below gives the way there: from (0, 0.8) up to the top edge at y = 1 is 0.2.
    camera.NearestOutlinePoint(3.0f, 0.5f, x, y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    const Vec2 offset = m_Region->OffsetToOutline({0.0f, 0.8f});
    EXPECT_NEAR(offset.y, 0.2f, 1e-5f);
}

TEST_F(GameRegionTest, DraggingARectangleFromItsFirstCorner)
{
    struct SCase
    {
        const char* name;
        Vec2 to;
        float width, height;
        Vec2 centre;
    };
    // Every drag starts at (2, 3). Going to (6, 1) spans x 2 to 6 and y 1 to 3. Going to (7, 3.1)
    // is only 0.1 high, so the height becomes 0.2 and y stays centred on 3, not on 3.05.
    const SCase cases[] = {
        {"a click makes the unit square about it", {2.05f, 3.0f}, 1.0f, 1.0f, {2.0f, 3.0f}},
        {"a drag spans the rectangle", {6.0f, 1.0f}, 4.0f, 2.0f, {4.0f, 2.0f}},
        {"a flat drag is 0.2 high about the corner", {7.0f, 3.1f}, 5.0f, 0.2f, {4.5f, 3.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Region->StartRectangle({2.0f, 3.0f});
        m_Region->DragRectangle(c.to);
        const std::vector<Vec2>& points = m_Region->GetPoints();
        ASSERT_EQ(points.size(), 4u);
        // Points 0 and 2 are the lower left and upper right corners whichever way the pointer
        // went, so both differences are positive even for the downward drag.
        EXPECT_NEAR(points[2].x - points[0].x, c.width, 1e-5f);
        EXPECT_NEAR(points[2].y - points[0].y, c.height, 1e-5f);
        EXPECT_NEAR(m_Region->GetCentre().x, c.centre.x, 1e-5f);
        EXPECT_NEAR(m_Region->GetCentre().y, c.centre.y, 1e-5f);
    }
}

TEST_F(GameRegionTest, RotatingFollowsThePointerAboutTheCentroidInWholeDegrees)
{
    m_Region->SetPoints(Moved(kClockwiseSquare, 4.0f, 0.0f));
    m_Region->BeginTransform();
    // The start lies 0.05 from the centroid (4, 0), too near to give a usable direction.
    m_Region->Rotate({4.0f, 0.05f}, {4.0f, 5.0f}, 0);
    EXPECT_EQ(m_Region->GetPoints(), m_Region->GetTransformCopy()) << "a start on the centroid does nothing";

    // From east of the centre to a quarter turn and a bit anticlockwise: whole degrees, 90.
    const float angle = std::numbers::pi_v<float> / 2.0f + 0.004f;
    m_Region->Rotate({6.0f, 0.0f}, {4.0f + 2.0f * std::cos(angle), 2.0f * std::sin(angle)}, 0);
    // The delta counts clockwise, so a quarter turn anticlockwise reads as 360 - 90 = 270 degrees,
    // or 1.5 pi.
    EXPECT_NEAR(m_Region->GetRotationDelta(), 1.5f * std::numbers::pi_v<float>, 1e-4f);
    // The corner that was at (5, 1) is at (3, 1), a quarter turn on.
    bool found = false;
    for (const Vec2& point : m_Region->GetPoints())
    {
        found = found || (std::fabs(point.x - 3.0f) < 1e-4f && std::fabs(point.y - 1.0f) < 1e-4f);
    }
    EXPECT_TRUE(found);
    // The same drag again starts from the copy and does not add to the turn before. With 2 as the
    // last argument the extra 0.004 radians survive to within 1e-4; with 0 they were rounded away.
    m_Region->Rotate({6.0f, 0.0f}, {4.0f + 2.0f * std::cos(angle), 2.0f * std::sin(angle)}, 2);
    EXPECT_NEAR(m_Region->GetRotationDelta(), 2.0f * std::numbers::pi_v<float> - angle, 1e-4f);
}

TEST_F(GameRegionTest, ScalingGrowsTheCopyAboutItsCentroid)
{
    m_Region->SetPoints(kClockwiseSquare);
    m_Region->BeginTransform();
    // Four points at sqrt 2 from the centre, 4 sqrt 2 in all: the pointer moving out by 1 doubles the sides.
    m_Region->Scale({2.0f, 0.0f}, {1.0f, 0.0f});
    // The sides go from 2 to 4, so the area goes from 4 to 16.
    EXPECT_NEAR(m_Region->GetArea(), 16.0f, 1e-3f);

    // With three equal points each distance to the centroid is 0, which leaves no size to scale
    // from.
    m_Region->SetPoints({{1, 1}, {1, 1}, {1, 1}});
    m_Region->BeginTransform();
    m_Region->Scale({5.0f, 5.0f}, {1.0f, 0.0f});
    EXPECT_EQ(m_Region->GetPoints(), m_Region->GetTransformCopy()) << "all on one point: unchanged";
}

TEST_F(GameRegionTest, ADraggedPointOrEdgeThatCrossesAnotherEdgeIsCaught)
{
    struct SMove
    {
        uint32_t index;
        Vec2 to;
    };
    struct SCase
    {
        const char* name;
        std::vector<SMove> moves;
        CGameRegion::EHandleMode mode;
        uint32_t index;
        bool crossing;
    };
    // An edge has the index of its first point, so edge 1 is dragged by moving points 1 and 2.
    // With point 1 at (5, 2), the edge from (0, 0) meets the one from (4, 2) to (3, 0) at (3.75,
    // 1.5). Without a handle the same move reports nothing, because the check follows the dragged
    // handle.
    const SCase cases[] = {
        {"a point kept inside", {{1, {0.5f, 2.0f}}}, CGameRegion::kHandlePoint, 1, false},
        {"a point pulled across the far side", {{1, {5.0f, 2.0f}}}, CGameRegion::kHandlePoint, 1, true},
        {"an edge pulled across the far side",
         {{1, {5.0f, 1.0f}}, {2, {5.0f, 3.0f}}},
         CGameRegion::kHandleEdge,
         1,
         true},
        {"an edge moved a little",
         {{1, {-0.5f, 2.0f}}, {2, {0.5f, 4.0f}}},
         CGameRegion::kHandleEdge,
         1,
         false},
        {"no handle", {{1, {5.0f, 2.0f}}}, CGameRegion::kHandleNone, 1, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hexagon is already clockwise, so SetPoints keeps its order and the indices in the
        // cases name the points as written here.
        m_Region->SetPoints({{0, 0}, {-1, 2}, {0, 4}, {3, 4}, {4, 2}, {3, 0}});
        m_Region->SetHandle(c.mode, c.index);
        for (const SMove& move : c.moves)
        {
            m_Region->MovePoint(move.index, move.to);
        }
        EXPECT_EQ(m_Region->WouldSelfIntersect(), c.crossing);
    }
}

} // namespace

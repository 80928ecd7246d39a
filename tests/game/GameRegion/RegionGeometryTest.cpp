/*
 * Checks the free functions on outlines by feeding them small polygons whose answers can be worked
 * out by hand. They cover whether a point is inside, whether segments cross, the way to the
 * nearest edge, orientation, convexity, area, centroid and the cutting into triangles. The
 * functions are called directly with points, so no region or simulation is needed. Squares, a star
 * and degenerate outlines come back in several tests, which ties the results together: the
 * triangles, for example, are checked against the area function.
 */
#include "GameRegion/RegionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

// A 2 x 2 square about the origin, clockwise (y upwards), and the same anticlockwise.
const std::vector<Vec2> kClockwiseSquare{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
const std::vector<Vec2> kAnticlockwiseSquare{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

// A five-pointed star about the origin, clockwise: its centre is inside, the gaps between its points not.
std::vector<Vec2> Star()
{
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i)
    {
        // Steps of 36 degrees clockwise from the top, with tips at radius 3 for even i and notches
        // at radius 1 for odd i. Point 0 is the tip (0, 3) and point 5 the notch (0, -1), so (0,
        // 2.5) is inside and (0, -2) outside.
        const float angle =
            std::numbers::pi_v<float> / 2.0f - static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float radius = i % 2 == 0 ? 3.0f : 1.0f;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

// The two rules agree here because none of these outlines crosses itself; where an outline winds
// round a point twice, they would differ. The two functions take the point and the outline in
// opposite order.
TEST(RegionGeometryTest, TheWindingAndEvenOddTestsAgreeOnWhatIsInside)
{
    struct SCase
    {
        const char* name;
        std::vector<Vec2> outline;
        Vec2 point;
        bool inside;
    };
    const SCase cases[] = {
        {"centre of a clockwise square", kClockwiseSquare, {0.0f, 0.0f}, true},
        {"centre of an anticlockwise square", kAnticlockwiseSquare, {0.0f, 0.0f}, true},
        {"beside the square", kClockwiseSquare, {1.5f, 0.0f}, false},
        {"centre of a star", Star(), {0.0f, 0.0f}, true},
        {"tip of a star", Star(), {0.0f, 2.5f}, true},
        {"between two tips of a star", Star(), {0.0f, -2.0f}, false},
        {"no outline", {}, {0.0f, 0.0f}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointInPolygon(c.point, c.outline), c.inside);
        EXPECT_EQ(PointInPolygonEvenOdd(c.outline, c.point), c.inside);
    }
}

TEST(RegionGeometryTest, SegmentsIntersectOnlyWhereBothReallyCross)
{
    struct SCase
    {
        const char* name;
        Vec2 a, b, c, d;
        bool crossing;
    };
    // Touching at a shared end does not count as crossing, so neighbouring edges of an outline can
    // meet at their corner. Segments on one line count only when they overlap, as from x = 1 to 2
    // here.
    const SCase cases[] = {
        {"a cross", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true},
        {"the second wholly to one side", {0, 0}, {2, 0}, {1, 1}, {1, 3}, false},
        {"beyond both starts", {0, 0}, {2, 0}, {-1, 1}, {-1, 3}, false},
        {"meeting at an end", {0, 0}, {2, 0}, {2, 0}, {3, 1}, false},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"collinear and apart", {0, 0}, {2, 0}, {3, 0}, {5, 0}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.crossing);
        // Swapping the two segments must not change the answer.
        EXPECT_EQ(SegmentsIntersect(c.c, c.d, c.a, c.b), c.crossing);
    }
}

TEST(RegionGeometryTest, TheOffsetToTheOutlineEndsOnTheNearestEdgeOrCorner)
{
    struct SCase
    {
        const char* name;
        Vec2 point;
        Vec2 offset;
    };
    // The result is the way from the point to the outline, not a position: (3, 0.5) plus (-2, 0)
    // lands on (1, 0.5). From (0.2, 0.7) the top edge is 0.3 away and the right one 0.8.
    const SCase cases[] = {
        {"outside the right edge", {3.0f, 0.5f}, {-2.0f, 0.0f}},
        {"inside, nearer the top", {0.2f, 0.7f}, {0.0f, 0.3f}},
        {"beyond a corner", {2.0f, 2.0f}, {-1.0f, -1.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec2 offset = ClosestPointOnOutline(kClockwiseSquare, c.point);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f);
    }
    // An empty outline gives a zero offset, the same result as for a point lying on an outline.
    const Vec2 none = ClosestPointOnOutline(std::vector<Vec2>{}, {1.0f, 1.0f});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

TEST(RegionGeometryTest, OrientationConvexityAreaAndCentroid)
{
    EXPECT_TRUE(PolygonIsClockwise(kClockwiseSquare));
    EXPECT_FALSE(PolygonIsClockwise(kAnticlockwiseSquare));
    // False means "not clockwise", which includes having no points at all.
    EXPECT_FALSE(PolygonIsClockwise(std::vector<Vec2>{}));
    EXPECT_TRUE(PolygonIsConvex(kClockwiseSquare));
    EXPECT_TRUE(PolygonIsConvex(kAnticlockwiseSquare));
    EXPECT_TRUE(PolygonIsConvex(std::vector<Vec2>{{0, 0}, {5, 5}, {1, 0}}));
    EXPECT_FALSE(PolygonIsConvex(Star()));
    // The area is positive for either orientation.
    EXPECT_FLOAT_EQ(PolygonArea(kClockwiseSquare), 4.0f);
    EXPECT_FLOAT_EQ(PolygonArea(kAnticlockwiseSquare), 4.0f);
    const std::vector<Vec2> shifted{{2, 1}, {2, 3}, {6, 3}, {6, 1}};
    Vec2 centroid;
    ASSERT_TRUE(PolygonCentroid(shifted, centroid));
    EXPECT_FLOAT_EQ(centroid.x, 4.0f);
    EXPECT_FLOAT_EQ(centroid.y, 2.0f);
    // Points on one line enclose no area, so there is no centroid and the function returns false.
    EXPECT_FALSE(PolygonCentroid(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, centroid));
}

TEST(RegionGeometryTest, EarClippingCoversTheOutlineWithOneTriangleLessThanItHasPointsLessOne)
{
    struct SCase
    {
        const char* name;
        std::vector<Vec2> outline;
        size_t triangles;
        float area;
    };
    std::vector<Vec2> star = Star();
    // An outline of n points gives n - 2 triangles: 4 give 2, the star's 10 give 8 and the dart's
    // 5 give 3. The dart's notch at (1, 2) must not be covered; its area is 16 - 6 = 10. Points on
    // one line give no triangle at all.
    const SCase cases[] = {
        {"square", kClockwiseSquare, 2, 4.0f},
        {"triangle", {{0, 0}, {0, 1}, {1, 0}}, 1, 0.5f},
        {"star", star, 8, PolygonArea(star)},
        {"a dart with a notch",
         {{0, 0}, {0, 4}, {4, 4}, {1, 2}, {4, 0}},
         3,
         PolygonArea(std::vector<Vec2>{{0, 0}, {0, 4}, {4, 4}, {1, 2}, {4, 0}})},
        {"points on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Triangle> triangles = TriangulateClockwise(c.outline);
        EXPECT_EQ(triangles.size(), c.triangles);
        // The count alone would not show a triangle laid across a notch; the summed areas would
        // then no longer match the outline.
        float covered = 0.0f;
        for (const Triangle& triangle : triangles)
        {
            covered += PolygonArea(triangle);
        }
        EXPECT_NEAR(covered, c.area, 1e-4f);
    }
}

} // namespace

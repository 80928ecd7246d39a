/*
 * Runs a table of points and segments through the distance function and compares each result with
 * a distance worked out by hand. The rows cover points beside, before, past and on the segment,
 * and a segment whose ends coincide.
 */
#include "Math/SegmentDistance.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using Corvath::Vector3;

struct SegmentCase
{
    const char* name;
    Vector3 point;
    Vector3 start;
    Vector3 end;
    float expected;
};

void PrintTo(const SegmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class DistanceToSegment : public testing::TestWithParam<SegmentCase>
{
};

TEST_P(DistanceToSegment, MeasuresToTheNearestPointOfTheSegment)
{
    const SegmentCase& c = GetParam();
    EXPECT_FLOAT_EQ(Corvath::DistancePointToSegment(c.point, c.start, c.end), c.expected);
}

// For DiagonallyPastTheEnd the nearest point is the end (1, 0), so the offset is (3, 4) and the
// distance 5. HeightIgnored has differing z values, yet only the y offset of 2 counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceToSegment,
    testing::Values(SegmentCase{"AboveTheMiddle", {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1},
                    SegmentCase{"PastTheEnd", {2, 0, 0}, {-1, 0, 0}, {1, 0, 0}, 1},
                    SegmentCase{"BeforeTheStart", {-4, 0, 0}, {-1, 0, 0}, {1, 0, 0}, 3},
                    SegmentCase{"DiagonallyPastTheEnd", {4, 4, 0}, {0, 0, 0}, {1, 0, 0}, 5},
                    SegmentCase{"OnTheSegment", {0.5f, 0, 0}, {-1, 0, 0}, {1, 0, 0}, 0},
                    SegmentCase{"HeightIgnored", {0, 2, 9}, {-1, 0, -5}, {1, 0, 3}, 2},
                    SegmentCase{"SegmentOfNoLength", {3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

} // namespace

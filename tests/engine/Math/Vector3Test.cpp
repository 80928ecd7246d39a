/*
 * Checks in-place normalising of a vector and the distance between two points. Normalising has a
 * lower length limit, below which the vector stays as it was.
 */
#include "Math/Vector3.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::Vector3;

struct NormalizeCase
{
    Vector3 in;
    Vector3 expected;
};

class Normalize : public testing::TestWithParam<NormalizeCase>
{
};

TEST_P(Normalize, ScalesToUnitLengthUnlessTooShort)
{
    Vector3 v = GetParam().in;
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(v.y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(v.z, GetParam().expected.z);
}

// The rows at 0.0005 and 0.0011 bracket the length limit: the first is left unchanged, the second
// is scaled to 1. The zero vector also stays zero, with no division by its length.
INSTANTIATE_TEST_SUITE_P(Cases, Normalize,
                         testing::Values(NormalizeCase{{3, 4, 0}, {0.6f, 0.8f, 0}},
                                         NormalizeCase{{0, 0, -2}, {0, 0, -1}},
                                         NormalizeCase{{0.0005f, 0, 0}, {0.0005f, 0, 0}},
                                         NormalizeCase{{0.0011f, 0, 0}, {1, 0, 0}},
                                         NormalizeCase{{0, 0, 0}, {0, 0, 0}}));

TEST(Vector3Distance, IsEuclideanInThreeDimensions)
{
    // The differences are 1, 2 and 2, so the distance is the root of 9; the swapped call checks
    // symmetry.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {2, 4, 5}), 3.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({2, 4, 5}, {1, 2, 3}), 3.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 1, 1}), 0.0f);
}

} // namespace

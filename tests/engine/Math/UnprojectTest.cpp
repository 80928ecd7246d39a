/*
 * Takes window points back through three matrices and a viewport and compares the result with
 * points worked out by hand. Each row either names the expected point or holds nullopt, which
 * means that the call has to report failure. The chain rows use three different matrices, so a
 * wrong order of multiplication changes the result.
 */
#include "Math/Unproject.h"

#include "MatrixSamples.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace
{

using Corvath::Matrix4;
using Corvath::Vector3;
using Corvath::ViewportRect;

const Matrix4& kIdentity = Corvath::kIdentityMatrix;

// Exchanges x and w: the point's w becomes its normalised x.
const Matrix4 kSwapXW = FromRows({{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}});

struct UnprojectCase
{
    const char* name;
    Matrix4 a;
    Matrix4 b;
    Matrix4 c;
    ViewportRect viewport;
    double x;
    double y;
    double depth;
    std::optional<Vector3> expected;
};

void PrintTo(const UnprojectCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnprojectPoint : public testing::TestWithParam<UnprojectCase>
{
};

TEST_P(UnprojectPoint, MapsTheWindowPointBackThroughTheMatrices)
{
    const UnprojectCase& c = GetParam();
    Vector3 point;
    const bool found = Corvath::Unproject(c.a, c.b, c.c, point, c.x, c.y, c.depth, c.viewport);
    // Asserting that both sides agree comes first, because the expected point is dereferenced
    // below whenever a point was found.
    ASSERT_EQ(found, c.expected.has_value());
    if (found)
    {
        EXPECT_FLOAT_EQ(point.x, c.expected->x);
        EXPECT_FLOAT_EQ(point.y, c.expected->y);
        EXPECT_FLOAT_EQ(point.z, c.expected->z);
    }
}

// With A = translation t, B = scale 2 and C = scale 4, a point p lands on C * (A * (B * p)).
const Matrix4 kMoved = Translation(1, 2, 3);
const Matrix4 kDoubled = Scale(2, 2, 2);
const Matrix4 kQuadrupled = Scale(4, 4, 4);

// The viewport holds edges, not a size: in {10, 20, 30, 60}, x 10 maps to -1 and 30 to 1, y 20 to
// -1 and 60 to 1. Depth 0 to 1 maps to -1 to 1. RightEdgeThroughTheChain solves 4 * (2p + 1) = 1
// for x, which gives p = -0.375. In DividedByW, x 1.5 becomes 0.5 and the swap turns (0.5, 0, 0,
// 1) into (1, 0, 0, 0.5), so dividing by w gives 2. In WOfZero the normalised x is 0 and becomes
// w, so there is nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnprojectPoint,
    testing::Values(
        UnprojectCase{
            "CentreOfIdentity", kIdentity, kIdentity, kIdentity, {0, 0, 2, 2}, 1, 1, 0.5, Vector3{0, 0, 0}},
        UnprojectCase{"CornersOfAnOffsetViewport",
                      kIdentity,
                      kIdentity,
                      kIdentity,
                      {10, 20, 30, 60},
                      10,
                      60,
                      1,
                      Vector3{-1, 1, 1}},
        UnprojectCase{
            "OtherCorner", kIdentity, kIdentity, kIdentity, {10, 20, 30, 60}, 30, 20, 0, Vector3{1, -1, -1}},
        UnprojectCase{"OriginThroughTheChain",
                      kMoved,
                      kDoubled,
                      kQuadrupled,
                      {0, 0, 2, 2},
                      1,
                      1,
                      0.5,
                      Vector3{-0.5f, -1, -1.5f}},
        UnprojectCase{"RightEdgeThroughTheChain",
                      kMoved,
                      kDoubled,
                      kQuadrupled,
                      {0, 0, 2, 2},
                      2,
                      1,
                      0.5,
                      Vector3{-0.375f, -1, -1.5f}},
        UnprojectCase{
            "DividedByW", kIdentity, kIdentity, kSwapXW, {0, 0, 2, 2}, 1.5, 1, 0.5, Vector3{2, 0, 0}},
        UnprojectCase{"WOfZero", kIdentity, kIdentity, kSwapXW, {0, 0, 2, 2}, 1, 1, 0.5, std::nullopt},
        UnprojectCase{
            "SingularMatrix", kIdentity, kIdentity, Matrix4{}, {0, 0, 2, 2}, 1, 1, 0.5, std::nullopt},
        UnprojectCase{
            "EmptyViewport", kIdentity, kIdentity, kIdentity, {0, 0, 0, 2}, 1, 1, 0.5, std::nullopt}),
    [](const testing::TestParamInfo<UnprojectCase>& info) { return info.param.name; });

} // namespace

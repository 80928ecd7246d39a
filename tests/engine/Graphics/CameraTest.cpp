/*
 * Checks the matrices and frustum corners that CCamera computes, comparing them with values worked
 * out by hand. Points are row vectors, so translation lies in row 3 and a world matrix is applied
 * before the view. The camera keeps state between calls: UpdateView rebuilds the view from the
 * stored eye, target and up, and the projection setters read the viewport as it is at that moment.
 * Order therefore matters, and several tests depend on it.
 */
#include "Graphics/Camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

using Corvath::CCamera;
using Corvath::Vector3;
using platform::gpu::Matrix;
using platform::gpu::Rect;

// The cotangent of half the world camera's vertical field of view, almost exactly 2.
const float kCotangent = 1.0f / std::tan(0.4636475f);

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_NEAR(actual.At(row, column), expected.At(row, column), 1e-6f)
                << "element (" << row << ", " << column << ")";
        }
    }
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The point as a row vector times the matrix, w assumed 1.
Vector3 TransformPoint(const Vector3& point, const Matrix& matrix)
{
    // Element j of the product is the dot product of the point with column j; row 3 is added
    // unscaled because w is 1.
    const auto column = [&](int j)
    {
        return point.x * matrix.At(0, j) + point.y * matrix.At(1, j) + point.z * matrix.At(2, j) +
               matrix.At(3, j);
    };
    return Vector3{column(0), column(1), column(2)};
}

TEST(CameraTest, NewCameraHasTheDefaultViewAndIdentityMatrices)
{
    const CCamera camera;
    EXPECT_EQ(camera.Viewport(), (Rect{0, 0, 640, 480}));
    EXPECT_EQ(camera.View(), Matrix::Identity());
    EXPECT_EQ(camera.Projection(), Matrix::Identity());
}

// Looking down -z with +y up, the left-handed look-at turns x and z around: the stored identity is not what
// the view algorithm yields.
TEST(CameraTest, UpdatedViewOfANewCameraMirrorsXAndZ)
{
    CCamera camera;
    camera.UpdateView();
    ExpectMatrixNear(camera.View(), Matrix{{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}});
}

struct LookAtCase
{
    Vector3 m_Eye;
    Vector3 m_Target;
    Vector3 m_Up;
};

class CameraLookAtTest : public testing::TestWithParam<LookAtCase>
{
};

// In view space the eye is the origin, the target lies straight ahead on +z and up points to +y.
TEST_P(CameraLookAtTest, ViewPutsTheTargetAheadAndUpUpward)
{
    const LookAtCase& c = GetParam();
    CCamera camera;
    // The target has no parameter in UpdateView, so it must be in the member before the call.
    camera.m_Target = c.m_Target;
    camera.UpdateView(&c.m_Eye, &c.m_Up);
    // The vectors passed by pointer are also stored in the camera, where a later call without
    // arguments finds them.
    EXPECT_FLOAT_EQ(camera.m_Eye.x, c.m_Eye.x);
    EXPECT_FLOAT_EQ(camera.m_Up.z, c.m_Up.z);

    // The view only rotates and moves, so the target keeps its distance from the eye.
    const float distance = Vector3::Distance(c.m_Eye, c.m_Target);
    ExpectVectorNear(TransformPoint(c.m_Eye, camera.View()), Vector3{0, 0, 0}, 1e-4f);
    ExpectVectorNear(TransformPoint(c.m_Target, camera.View()), Vector3{0, 0, distance}, 1e-4f);
    const Vector3 aboveEye{c.m_Eye.x + c.m_Up.x, c.m_Eye.y + c.m_Up.y, c.m_Eye.z + c.m_Up.z};
    const Vector3 above = TransformPoint(aboveEye, camera.View());
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);
    // The up vector need not be at right angles to the line of sight, so y may be less than 1 and
    // z is left unchecked. In the second case the sight line is (-6, 2, -3) / 7, and y comes to
    // sqrt(1 - 4/49), about 0.96.
    EXPECT_GT(above.y, 0.1f);
}

// The last two cases use z and x as up, since a camera looking straight down, as in the last one,
// cannot use y.
INSTANTIATE_TEST_SUITE_P(Views, CameraLookAtTest,
                         testing::Values(LookAtCase{{0, 0, -10}, {0, 0, 0}, {0, 1, 0}},
                                         LookAtCase{{5, 2, 3}, {-1, 4, 0}, {0, 1, 0}},
                                         LookAtCase{{0, 0, 0}, {10, 0, 0}, {0, 0, 1}},
                                         LookAtCase{{1, 1, 1}, {1, -9, 1}, {1, 0, 0}}));

TEST(CameraTest, UpdateViewWithNullArgumentsKeepsTheStoredVectors)
{
    CCamera camera;
    const Vector3 eye{0, 0, -10};
    camera.m_Target = Vector3{0, 0, 0};
    camera.UpdateView(&eye, nullptr);
    // This second call would move the eye back to its default if null meant default. The origin
    // still lies 10 ahead, so the eye from the first call was kept.
    camera.UpdateView();
    ExpectVectorNear(TransformPoint(Vector3{0, 0, 0}, camera.View()), Vector3{0, 0, 10}, 1e-5f);
}

TEST(CameraTest, EyeOnTheTargetGivesADegenerateView)
{
    CCamera camera;
    // This eye is where a new camera's target lies, so there is no direction to look in. All three
    // axes come out as zero, and only the corner element remains.
    const Vector3 eye{0, 0, -1};
    camera.UpdateView(&eye, nullptr);
    Matrix expected{};
    expected.At(3, 3) = 1.0f;
    ExpectMatrixNear(camera.View(), expected);
}

struct PerspectiveCase
{
    Rect m_Viewport;
    float m_Element00;
};

class CameraPerspectiveTest : public testing::TestWithParam<PerspectiveCase>
{
};

TEST_P(CameraPerspectiveTest, DefaultPerspectiveFollowsTheAspectRatio)
{
    CCamera camera;
    camera.SetViewport(GetParam().m_Viewport);
    camera.SetDefaultPerspective();
    Matrix expected{};
    // The element is the cotangent times height over width. The third viewport is 400 wide and 200
    // high, which gives the factor 0.5.
    expected.At(0, 0) = GetParam().m_Element00;
    expected.At(1, 1) = kCotangent;
    // With the near plane at 1 and the far plane at 10001, this is far / (far - near) = 10001 /
    // 10000. Element (3, 2) is the same value times minus the near distance.
    expected.At(2, 2) = 1.0001f;
    expected.At(2, 3) = 1.0f;
    expected.At(3, 2) = -1.0001f;
    ExpectMatrixNear(camera.Projection(), expected);
}

INSTANTIATE_TEST_SUITE_P(Viewports, CameraPerspectiveTest,
                         testing::Values(PerspectiveCase{{0, 0, 640, 480}, kCotangent * 0.75f},
                                         PerspectiveCase{{0, 0, 800, 600}, kCotangent * 0.75f},
                                         PerspectiveCase{{100, 50, 500, 250}, kCotangent * 0.5f},
                                         PerspectiveCase{{0, 0, 600, 800}, kCotangent * 4.0f / 3.0f}));

// Depth runs from 0 at the near plane to 1 at the far plane.
TEST(CameraTest, DefaultPerspectiveMapsNearAndFarPlanesToDepthZeroAndOne)
{
    CCamera camera;
    camera.SetDefaultPerspective();
    const Matrix& projection = camera.Projection();
    for (const auto& [distance, depth] : {std::pair{1.0f, 0.0f}, std::pair{10001.0f, 1.0f}})
    {
        // At distance 10001, z is 10001 x 1.0001 - 1.0001 = 10001, and w is also 10001, so the
        // depth is 1. At distance 1 the two terms of z cancel.
        const float z = distance * projection.At(2, 2) + projection.At(3, 2);
        const float w = distance * projection.At(2, 3);
        EXPECT_NEAR(z / w, depth, 1e-4f) << "distance " << distance;
    }
}

struct OrthographicCase
{
    Rect m_Viewport;
    float m_HalfHeight;
    float m_Near;
    float m_Far;
    float m_Element00;
    float m_Element11;
    float m_Element22;
    float m_Element32;
};

class CameraOrthographicTest : public testing::TestWithParam<OrthographicCase>
{
};

TEST_P(CameraOrthographicTest, OrthographicBoxIsCentredOnTheViewAxis)
{
    const OrthographicCase& c = GetParam();
    CCamera camera;
    camera.SetViewport(c.m_Viewport);
    camera.SetOrthographic(c.m_HalfHeight, c.m_Near, c.m_Far);
    Matrix expected{};
    // The half width is the half height times the aspect ratio, and this element is its
    // reciprocal. In the last case a 200 x 100 viewport with half height 1 gives half width 2,
    // hence 0.5.
    expected.At(0, 0) = c.m_Element00;
    expected.At(1, 1) = c.m_Element11;
    expected.At(2, 2) = c.m_Element22;
    // Depth is (z - near) / (far - near), so this element is -near / (far - near): -1 / 100 for
    // planes at 1 and 101, and 1 / 2 for planes at -1 and 1.
    expected.At(3, 2) = c.m_Element32;
    expected.At(3, 3) = 1.0f;
    ExpectMatrixNear(camera.Projection(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraOrthographicTest,
    testing::Values(OrthographicCase{{0, 0, 800, 600}, 300, 0, 1, 1.0f / 400, 1.0f / 300, 1, 0},
                    OrthographicCase{{0, 0, 640, 480}, 240, 1, 101, 1.0f / 320, 1.0f / 240, 0.01f, -0.01f},
                    OrthographicCase{{10, 20, 210, 120}, 1, -1, 1, 0.5f, 1, 0.5f, 0.5f}));

TEST(CameraTest, SetViewportLeavesTheProjectionUntilItIsRebuilt)
{
    CCamera camera;
    camera.SetOrthographic(300, 0, 1);
    camera.SetViewport(Rect{0, 0, 800, 400});
    // Still the value for the initial 640 x 480 viewport, 300 x 4/3 = 400. After the rebuild, 800
    // x 400 gives 300 x 2 = 600.
    EXPECT_FLOAT_EQ(camera.Projection().At(0, 0), 1.0f / 400);
    camera.SetOrthographic(300, 0, 1);
    EXPECT_FLOAT_EQ(camera.Projection().At(0, 0), 1.0f / 600);
}

// Corner k has depth k & 1, x (k >> 1) & 1 and y (k >> 2) & 1 across the unit viewport.
Vector3 OrthographicCorner(size_t corner)
{
    // Bit 0 of the index selects z, bit 1 x and bit 2 y. Corner 5, binary 101, is therefore (-400,
    // 300, 1).
    const auto sign = [corner](size_t bit) { return ((corner >> bit) & 1) != 0 ? 1.0f : -1.0f; };
    return Vector3{400.0f * sign(1), 300.0f * sign(2), sign(0)};
}

TEST(CameraTest, FrustumCornersOfAnOrthographicBoxComeInOrder)
{
    CCamera camera;
    camera.SetViewport(Rect{0, 0, 800, 600});
    camera.SetOrthographic(300, 0, 1);
    std::array<Vector3, 8> corners;
    ASSERT_TRUE(camera.GetFrustumCorners(corners, Matrix::Identity()));
    for (size_t corner = 0; corner < corners.size(); ++corner)
    {
        SCOPED_TRACE(corner);
        ExpectVectorNear(corners[corner], OrthographicCorner(corner), 1e-3f);
    }
}

// World first, then view: the world translation is undone after the mirroring view.
TEST(CameraTest, FrustumCornersApplyTheWorldBeforeTheView)
{
    CCamera camera;
    camera.SetViewport(Rect{0, 0, 800, 600});
    camera.SetOrthographic(300, 0, 1);
    camera.UpdateView();
    Matrix world = Matrix::Identity();
    world.At(3, 0) = 10.0f;
    std::array<Vector3, 8> corners;
    ASSERT_TRUE(camera.GetFrustumCorners(corners, world));
    for (size_t corner = 0; corner < corners.size(); ++corner)
    {
        SCOPED_TRACE(corner);
        const Vector3 inView = OrthographicCorner(corner);
        // A point p of the model reaches view space as (-(p.x + 10), p.y, -p.z), and solving for p
        // gives this expression. For a corner with x = -400 the result is 390; with the matrices
        // in the other order it would be 410.
        ExpectVectorNear(corners[corner], Vector3{-inView.x - 10.0f, inView.y, -inView.z}, 1e-3f);
    }
}

TEST(CameraTest, FrustumCornersOfADegenerateViewFail)
{
    CCamera camera;
    const Vector3 eye{0, 0, -1};
    camera.UpdateView(&eye, nullptr);
    std::array<Vector3, 8> corners;
    // A view whose axes are all zero has no inverse, so corners cannot be taken back out of clip
    // space, and the caller has to look at the result.
    EXPECT_FALSE(camera.GetFrustumCorners(corners, Matrix::Identity()));
}

} // namespace

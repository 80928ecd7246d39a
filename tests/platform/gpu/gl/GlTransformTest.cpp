#include "GlDeviceFixture.h"

namespace
{

using namespace platform::gpu;

// Direct3D's left-handed perspective with a 90° field of view: depth 0 at the near plane, 1 at the far.
Matrix Perspective(float nearPlane, float farPlane)
{
    Matrix projection;
    projection.At(0, 0) = 1.0f;
    projection.At(1, 1) = 1.0f;
    projection.At(2, 2) = farPlane / (farPlane - nearPlane);
    projection.At(2, 3) = 1.0f;
    projection.At(3, 2) = -nearPlane * farPlane / (farPlane - nearPlane);
    return projection;
}

Matrix Translation(float x, float y, float z)
{
    Matrix matrix = Matrix::Identity();
    matrix.At(3, 0) = x;
    matrix.At(3, 1) = y;
    matrix.At(3, 2) = z;
    return matrix;
}

Matrix Scaling(float factor)
{
    Matrix matrix = Matrix::Identity();
    matrix.At(0, 0) = factor;
    matrix.At(1, 1) = factor;
    matrix.At(2, 2) = factor;
    return matrix;
}

// The row-vector product: the left matrix acts first.
Matrix Product(const Matrix& first, const Matrix& second)
{
    Matrix product;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            for (int k = 0; k < 4; ++k)
            {
                product.At(row, column) += first.At(row, k) * second.At(k, column);
            }
        }
    }
    return product;
}

class GlTransformTest : public GlDeviceFixture
{
protected:
    // A triangle across the centre of the view at view-space depth z.
    void DrawTriangleAtDepth(float z)
    {
        const ColoredVertex triangle[] = {{-z, z, z, kWhite}, {z, z, z, kWhite}, {0.0f, -z, z, kWhite}};
        Draw(PrimitiveType::TriangleList, triangle);
    }
};

TEST_F(GlTransformTest, DepthRunsFromZeroAtTheNearPlane)
{
    ASSERT_EQ(Device().SetTransform(TransformState::Projection, Perspective(1.0f, 100.0f)), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);

    DrawTriangleAtDepth(1.5f);
    EXPECT_EQ(BackBuffer().At(32, 32), kWhite) << "beyond the near plane";

    ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);
    DrawTriangleAtDepth(0.9f);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlack) << "before the near plane";
}

TEST_F(GlTransformTest, TheWorldTransformReadsAsRowVectors)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    // Translated by 0.5 and then halved, the square around the origin lands at x 0.15 to 0.35 (pixels 37
    // to 43); halved first and then translated it would land at 0.4 to 0.6 (pixels 45 to 51).
    ASSERT_EQ(
        Device().SetTransform(TransformState::World, Product(Translation(0.5f, 0.0f, 0.0f), Scaling(0.5f))),
        Result::Ok);
    DrawSquare(-0.2f, 0.2f, 0.2f, -0.2f, kWhite);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(40, 32), kWhite);
    EXPECT_EQ(image.At(48, 32), kBlack);
}

TEST_F(GlTransformTest, ViewAndProjectionFollowTheWorld)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetTransform(TransformState::World, Translation(0.5f, 0.0f, 0.0f)), Result::Ok);
    ASSERT_EQ(Device().SetTransform(TransformState::View, Translation(0.0f, 0.5f, 0.0f)), Result::Ok);
    ASSERT_EQ(Device().SetTransform(TransformState::Projection, Scaling(0.5f)), Result::Ok);
    DrawSquare(-0.2f, 0.2f, 0.2f, -0.2f, kWhite);

    // The centre lands at (0.25, 0.25): up and right of the middle, y pointing up.
    const Image image = BackBuffer();
    EXPECT_EQ(image.At(40, 24), kWhite);
    EXPECT_EQ(image.At(40, 40), kBlack);
    EXPECT_EQ(image.At(24, 24), kBlack);
}

TEST_F(GlTransformTest, TheViewportIsCountedFromTheTopLeft)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetViewport({0, 0, 32, 16, 0.0f, 1.0f}), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(1, 1), kWhite);
    EXPECT_EQ(image.At(30, 14), kWhite);
    EXPECT_EQ(image.At(33, 1), kBlack);
    EXPECT_EQ(image.At(1, 17), kBlack);
}

} // namespace

/*
 * Checks the rasterizer's states against Direct3D's rules: culling, shading, scissor, clip planes,
 * pixel coverage and wireframe. Each test sets at most a few states, draws simple shapes and
 * samples chosen pixels. Image::At counts rows from the top, and on the 64-pixel back buffer pixel
 * p lies at p / 32 - 1 in clip space across.
 */
#include "GlDeviceFixture.h"

#include <ostream>
#include <string>
#include <tuple>

namespace
{

using namespace platform::gpu;

struct CullCase
{
    const char* name;
    uint32_t cullMode;
    // Whether the left and the right triangle are expected to survive the mode; the mode names the
    // winding that is removed.
    bool clockwiseDrawn;
    bool counterClockwiseDrawn;
};

enum class Target
{
    BackBuffer,
    RenderTarget,
};

void PrintTo(const CullCase& cull, std::ostream* out)
{
    *out << "cull " << cull.name;
}

void PrintTo(Target target, std::ostream* out)
{
    *out << (target == Target::BackBuffer ? "back buffer" : "render target");
}

// Each mode runs against both kinds of target. OpenGL counts rows from the bottom, so a vertical
// flip applied for only one of them would mirror the triangles and swap which winding is culled.
class GlCullTest : public GlDeviceFixture, public ::testing::WithParamInterface<std::tuple<CullCase, Target>>
{
};

TEST_P(GlCullTest, CullsByTheWindingOnScreenInEveryTarget)
{
    const auto [cull, target] = GetParam();
    std::shared_ptr<Texture> texture;
    if (target == Target::RenderTarget)
    {
        // As large as the back buffer, so the same pixel positions can be checked in either. It
        // has to be cleared after binding, since Clear works on the bound target.
        texture = MakeRenderTarget(kSize);
        ASSERT_EQ(Device().SetRenderTarget(0, texture), Result::Ok);
        ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);
    }
    ASSERT_EQ(Device().SetRenderState(RenderState::CullMode, cull.cullMode), Result::Ok);

    // Left: top-left, top-right, bottom-left, clockwise on screen. Right: counter-clockwise.
    const ColoredVertex triangles[] = {
        {-0.9f, 0.9f, 0.5f, kRed}, {-0.1f, 0.9f, 0.5f, kRed},  {-0.9f, -0.9f, 0.5f, kRed},
        {0.1f, 0.9f, 0.5f, kBlue}, {0.1f, -0.9f, 0.5f, kBlue}, {0.9f, 0.9f, 0.5f, kBlue},
    };
    Draw(PrimitiveType::TriangleList, triangles);

    const Image image = target == Target::RenderTarget ? TargetPixels(*texture) : BackBuffer();
    EXPECT_EQ(image.At(9, 9), cull.clockwiseDrawn ? kRed : kBlack);
    EXPECT_EQ(image.At(41, 9), cull.counterClockwiseDrawn ? kBlue : kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    CullModes, GlCullTest,
    ::testing::Combine(::testing::Values(CullCase{"None", CullNone, true, true},
                                         CullCase{"Clockwise", CullClockwise, false, true},
                                         CullCase{"CounterClockwise", CullCounterClockwise, true, false}),
                       ::testing::Values(Target::BackBuffer, Target::RenderTarget)),
    [](const ::testing::TestParamInfo<std::tuple<CullCase, Target>>& info)
    {
        // GoogleTest needs names that are unique and made of letters, digits or underscores, so
        // both halves of the tuple go in without a separator.
        std::string name = std::get<0>(info.param).name;
        name += std::get<1>(info.param) == Target::BackBuffer ? "InTheBackBuffer" : "InARenderTarget";
        return name;
    });

using GlRasterTest = GlDeviceFixture;

TEST_F(GlRasterTest, FlatShadingTakesTheFirstVertexColour)
{
    ASSERT_EQ(Device().SetRenderState(RenderState::ShadeMode, ShadeFlat), Result::Ok);
    const ColoredVertex triangle[] = {
        {-1.0f, 1.0f, 0.5f, kGreen}, {1.0f, 1.0f, 0.5f, kRed}, {-1.0f, -1.0f, 0.5f, kBlue}};
    Draw(PrimitiveType::TriangleList, triangle);

    const Image image = BackBuffer();
    // The three pixels lie near different edges, where blending would show. OpenGL by default
    // takes the last vertex of a triangle, which would make them blue.
    EXPECT_EQ(image.At(2, 2), kGreen);
    EXPECT_EQ(image.At(40, 2), kGreen);
    EXPECT_EQ(image.At(2, 40), kGreen);
}

TEST_F(GlRasterTest, GouraudShadingBlendsTheVertexColours)
{
    const ColoredVertex triangle[] = {
        {-1.0f, 1.0f, 0.5f, kGreen}, {1.0f, 1.0f, 0.5f, kRed}, {-1.0f, -1.0f, 0.5f, kBlue}};
    Draw(PrimitiveType::TriangleList, triangle);

    // Close to the second vertex: red weighs about 0.94, near 240, and green less than 0.05, which
    // leaves wide room on both limits.
    const Color nearRedCorner = BackBuffer().At(60, 1);
    EXPECT_GT(RedOf(nearRedCorner), 200);
    EXPECT_LT(GreenOf(nearRedCorner), 50);
}

TEST_F(GlRasterTest, TheScissorRectangleIsCountedFromTheTopLeft)
{
    ASSERT_EQ(Device().SetRenderState(RenderState::ScissorTestEnable, 1), Result::Ok);
    // Left, top, right, bottom, with right and bottom excluded: columns 4 to 19 and rows 2 to 9
    // are drawn. Counted from the bottom, the rectangle would miss the rows sampled here.
    ASSERT_EQ(Device().SetScissorRect({4, 2, 20, 10}), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(4, 2), kWhite);
    EXPECT_EQ(image.At(19, 9), kWhite);
    EXPECT_EQ(image.At(3, 2), kBlack);
    EXPECT_EQ(image.At(4, 1), kBlack);
    EXPECT_EQ(image.At(20, 9), kBlack);
    EXPECT_EQ(image.At(19, 10), kBlack);
}

TEST_F(GlRasterTest, AClipPlaneCutsInWorldSpace)
{
    Matrix shiftLeft = Matrix::Identity();
    shiftLeft.At(3, 0) = -0.5f;
    ASSERT_EQ(Device().SetTransform(TransformState::World, shiftLeft), Result::Ok);
    // Keeps x ≥ -0.25 in the world, before the view; the square spans -1.5 to 0.5 there.
    ASSERT_EQ(Device().SetClipPlane(0, {1.0f, 0.0f, 0.0f, 0.25f}), Result::Ok);
    // A bit mask, in which bit 0 stands for plane 0.
    ASSERT_EQ(Device().SetRenderState(RenderState::ClipPlaneEnable, 1), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);

    const Image image = BackBuffer();
    // This pixel tells the spaces apart: its x is -0.375 in the world but 0.125 in the square's
    // own coordinates, where the plane would keep it.
    EXPECT_EQ(image.At(20, 32), kBlack) << "x = -0.375 is cut";
    EXPECT_EQ(image.At(28, 32), kWhite) << "x = -0.125 stays";
    EXPECT_EQ(image.At(50, 32), kBlack) << "beyond the square";
}

TEST_F(GlRasterTest, ScreenVerticesCoverThePixelsWhoseCentresTheyEnclose)
{
    // In Direct3D's pixels, centres on whole numbers: a square from 8 to 24 covers pixels 8 to 23.
    const ScreenVertex strip[] = {{8.0f, 8.0f, 0.5f, 1.0f, kWhite},
                                  {24.0f, 8.0f, 0.5f, 1.0f, kWhite},
                                  {8.0f, 24.0f, 0.5f, 1.0f, kWhite},
                                  {24.0f, 24.0f, 0.5f, 1.0f, kWhite}};
    // The edges run exactly through pixel centres. By the top-left rule a centre on the left or
    // top edge is drawn and one on the right or bottom edge is not, hence 8 is in and 24 is out.
    Draw(PrimitiveType::TriangleStrip, strip);

    const Image image = BackBuffer();
    for (const uint32_t edge : {8u, 23u})
    {
        EXPECT_EQ(image.At(edge, 16), kWhite) << edge;
        EXPECT_EQ(image.At(16, edge), kWhite) << edge;
    }
    for (const uint32_t outside : {7u, 24u})
    {
        EXPECT_EQ(image.At(outside, 16), kBlack) << outside;
        EXPECT_EQ(image.At(16, outside), kBlack) << outside;
    }
}

TEST_F(GlRasterTest, WireframeDrawsOnlyTheEdges)
{
    ASSERT_EQ(Device().SetRenderState(RenderState::FillMode, FillWireframe), Result::Ok);
    DrawSquare(-0.5f, 0.5f, 0.5f, -0.5f, kWhite);

    const Image image = BackBuffer();
    // The square spans pixels 16 to 48. At row 32 the diagonal between its triangles passes column
    // 32, eight pixels from this sample.
    EXPECT_EQ(image.At(24, 32), kBlack) << "inside, away from the diagonal";
    EXPECT_EQ(image.At(16, 32), kWhite) << "on the left edge";
}

} // namespace

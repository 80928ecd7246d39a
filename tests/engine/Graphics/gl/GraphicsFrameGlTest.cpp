/*
 * Draws small shapes through the graphics object on a GL device, reads the pixels back and
 * compares them with the colours they must have. The base fixture opens a scene, and its helpers
 * fetch vertex types on first use, draw squares, make render targets and read the back buffer or a
 * target. Derived fixtures add a target with a marker, or parameters for distances, scissor
 * rectangles and cull modes. A test that presents has to end the scene first and begin another
 * before it draws again.
 */
#include "GlGraphics.h"

#include "Graphics/Camera.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexType.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::CCamera;
using Corvath::SVertexDeclaration;
using platform::gpu::Color;
using platform::gpu::Image;
using platform::gpu::Matrix;
using platform::gpu::Rect;

constexpr Color kBlack = 0xFF000000;
constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kWhite = 0xFFFFFFFF;
constexpr int32_t kTriangleList = 4;
constexpr int32_t kTriangleStrip = 5;

// Laid out to match the declaration in UseColoredVertices: three floats take bytes 0 to 11 and the
// colour starts at byte 12, 16 bytes a vertex.
struct ColoredVertex
{
    float x, y, z;
    Color color;
};

struct TexturedVertex
{
    float x, y, z;
    Color color;
    float u, v;
};

Matrix Scaling(float factor)
{
    Matrix scaling = Matrix::Identity();
    scaling.At(0, 0) = factor;
    scaling.At(1, 1) = factor;
    scaling.At(2, 2) = factor;
    return scaling;
}

// A graphics object inside a scene, lighting off so that vertex colours arrive as they are, with identity
// view and projection over the whole back buffer: positions are clip space.
class GraphicsFrameGlTest : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        ASSERT_TRUE(Graphics().BeginScene());
        Graphics().SetLightingEnable(false);
        CCamera clipSpace;
        clipSpace.SetViewport(Rect{0, 0, kSize, kSize});
        Graphics().SetCamera(clipSpace, false);
    }

    void TearDown() override
    {
        // A type is null when the test never drew with that layout. The references go before the
        // base fixture takes the graphics object down.
        for (Corvath::IVertexType* const type : {m_Colored, m_Textured})
        {
            if (type != nullptr)
            {
                type->Release();
            }
        }
        GlGraphics::TearDown();
    }

    // Fetches the type on the first call and reuses it afterwards, so that TearDown has one
    // reference to release. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    void UseColoredVertices()
    {
        if (m_Colored == nullptr)
        {
            m_Colored = Graphics().GetVertexType(
                SVertexDeclaration{{{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
                                    {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0}}});
        }
        ASSERT_NE(m_Colored, nullptr);
        Graphics().SetVertexType(m_Colored);
    }

    void UseTexturedVertices()
    {
        if (m_Textured == nullptr)
        {
            m_Textured = Graphics().GetVertexType(
                SVertexDeclaration{{{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
                                    {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
                                    {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0}}});
        }
        ASSERT_NE(m_Textured, nullptr);
        Graphics().SetVertexType(m_Textured);
    }

    // A square from (left, top) to (right, bottom) at depth z, in the frame of the world matrix.
    void DrawSquare(float left, float top, float right, float bottom, Color color, float z = 0.5f)
    {
        UseColoredVertices();
        // Strip order is top left, top right, bottom left, bottom right: the two triangles share
        // the edge from top right to bottom left, and the first turns clockwise on screen.
        const ColoredVertex strip[] = {{left, top, z, color},
                                       {right, top, z, color},
                                       {left, bottom, z, color},
                                       {right, bottom, z, color}};
        Graphics().DrawUserPrimitives(strip, kTriangleStrip, sizeof(ColoredVertex), 2);
        ASSERT_EQ(Graphics().GetLastResult(), platform::gpu::Result::Ok);
    }

    Image BackBuffer()
    {
        Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
        return image;
    }

    // Reads a target through the GPU texture behind its handle. EXPECT is used because a fatal
    // assertion cannot stand in a function that returns a value; if the cast gives null, the
    // failure is recorded and an empty image returned.
    Image TargetPixels(const Corvath::ITexture& target)
    {
        const auto texture = std::dynamic_pointer_cast<platform::gpu::Texture>(target.GetHandle());
        Image image;
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
        {
            EXPECT_EQ(Device().GetRenderTargetData(*texture, image), platform::gpu::Result::Ok);
        }
        return image;
    }

    // A counted render target; the test releases it.
    Corvath::ITexture* MakeTarget(int32_t size)
    {
        Corvath::ITexture* const target = Graphics().CreateTexture(size, size, 1, true, false);
        EXPECT_NE(target, nullptr);
        return target;
    }

    Corvath::IVertexType* m_Colored = nullptr;
    Corvath::IVertexType* m_Textured = nullptr;
};

// The first frame leaves white, red and a depth of 0 behind, so anything that BeginScene failed to
// reset would show in the second.
TEST_F(GraphicsFrameGlTest, ANewFrameStartsOpaqueBlackEverywhere)
{
    Graphics().Clear(kWhite);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed, 0.0f);
    ASSERT_TRUE(Graphics().EndScene());
    ASSERT_TRUE(Graphics().Present());
    ASSERT_TRUE(Graphics().BeginScene());
    const Image image = BackBuffer();
    // Without this check an empty image would pass the loop below; 64 by 64 gives 4096 pixels.
    ASSERT_EQ(image.pixels.size(), size_t{kSize} * kSize);
    for (const Color pixel : image.pixels)
    {
        ASSERT_EQ(pixel, kBlack);
    }
    // Depth went back to 1 as well: a square at the far end of the depth range still passes the test.
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen, 0.999f);
    EXPECT_EQ(BackBuffer().At(32, 32), kGreen);
}

struct DistanceCase
{
    const char* name;
    float distance;
    bool drawn;
};

class PerspectiveDepthTest : public GraphicsFrameGlTest, public ::testing::WithParamInterface<DistanceCase>
{
};

// The default perspective has its near plane at 1 and its far plane at 10001; a depth range of -1..1
// would let the triangle in front of the near plane through.
TEST_P(PerspectiveDepthTest, DrawsOnlyBetweenTheNearAndTheFarPlane)
{
    CCamera camera;
    camera.SetViewport(Rect{0, 0, kSize, kSize});
    camera.SetDefaultPerspective();
    camera.UpdateView();
    Graphics().SetCamera(camera, false);
    const float d = GetParam().distance;
    UseColoredVertices();
    // The corners grow with the distance, so x / d and y / d stay between -1 and 1 and the
    // triangle has the same outline on screen at any distance. The centre pixel therefore depends
    // on depth clipping alone.
    const ColoredVertex triangle[] = {{-d, -d, -d, kRed}, {0.0f, d, -d, kRed}, {d, -d, -d, kRed}};
    Graphics().SetCullMode(1);
    Graphics().DrawUserPrimitives(triangle, kTriangleList, sizeof(ColoredVertex), 1);
    EXPECT_EQ(BackBuffer().At(32, 32), GetParam().drawn ? kRed : kBlack);
}

// One distance on each side of each plane. At 0.9 the depth after projection is 10001 * (0.9 - 1)
// / (10000 * 0.9), about -0.11: below 0, yet inside a range of -1 to 1, which is why this case
// tells the two ranges apart.
INSTANTIATE_TEST_SUITE_P(Distances, PerspectiveDepthTest,
                         ::testing::Values(DistanceCase{"BeyondTheNearPlane", 1.5f, true},
                                           DistanceCase{"InFrontOfTheNearPlane", 0.9f, false},
                                           DistanceCase{"BeforeTheFarPlane", 9000.0f, true},
                                           DistanceCase{"BeyondTheFarPlane", 20000.0f, false}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

TEST_F(GraphicsFrameGlTest, AMultipliedMatrixActsFirst)
{
    Graphics().TranslateWorldMatrix(0.5f, 0.0f, 0.0f);
    Graphics().MultiplyWorldMatrix(Scaling(0.25f));
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    const Image image = BackBuffer();
    // Scaled to a quarter, then moved right: x from 0.25 to 0.75, pixels 40 to 55. Moved first and then
    // scaled it would cover x from -0.125 to 0.375, pixels 28 to 43.
    EXPECT_EQ(image.At(48, 32), kRed);
    // Pixel 41 is red in either order. Pixel 48 would be black and pixels 38 and 30 red if the
    // translation acted first; row 32 lies within the square's rows 24 to 39.
    EXPECT_EQ(image.At(41, 32), kRed);
    EXPECT_EQ(image.At(38, 32), kBlack);
    EXPECT_EQ(image.At(30, 32), kBlack);
}

TEST_F(GraphicsFrameGlTest, AScreenshotHoldsTheShownFrameAsABitmap)
{
    DrawSquare(-1.0f, 1.0f, 0.0f, 0.0f, kRed);
    ASSERT_TRUE(Graphics().EndScene());
    ASSERT_TRUE(Graphics().Present());
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qt_graphics_frame_shot.bmp";
    // A file left by an earlier run must not pass for this one.
    std::filesystem::remove(path);
    const std::string narrow = path.string();
    ASSERT_TRUE(Graphics().SaveScreenshot(std::wstring(narrow.begin(), narrow.end())));

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Closed before removal, since Windows refuses to delete a file that is open.
    file.close();
    std::filesystem::remove(path);
    // 14 bytes of file header and 40 of picture header, then 64 * 64 * 4 bytes of pixels: 16438 in
    // all.
    ASSERT_EQ(bytes.size(), 54u + kSize * kSize * 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
    EXPECT_EQ(bytes[18], kSize);
    EXPECT_EQ(bytes[22], kSize);
    EXPECT_EQ(bytes[28], 32);
    // Pixel (5, 5) lies in stored row 64 - 1 - 5 = 58, so its offset is 54 + (58 * 64 + 5) * 4 =
    // 14922.
    const auto pixel = [&](int x, int y)
    {
        // Rows are stored from the bottom of the picture up, blue, green, red, alpha.
        const size_t offset = 54 + (size_t(kSize - 1 - y) * kSize + size_t(x)) * 4;
        return Color(bytes[offset]) | Color(bytes[offset + 1]) << 8 | Color(bytes[offset + 2]) << 16 |
               Color(bytes[offset + 3]) << 24;
    };
    EXPECT_EQ(pixel(5, 5), kRed) << "the marker is at the top left";
    // 58 is 5 mirrored (63 - 5): red here would mean a picture upside down, and red at (58, 5) one
    // mirrored left to right.
    EXPECT_EQ(pixel(5, 58), kBlack);
    EXPECT_EQ(pixel(58, 5), kBlack);
}

// A 32x32 render target with a red marker in its top-left eighth, drawn through the graphics object.
class GraphicsRenderTargetGlTest : public GraphicsFrameGlTest
{
protected:
    void SetUp() override
    {
        GraphicsFrameGlTest::SetUp();
        m_Target = MakeTarget(32);
        ASSERT_NE(m_Target, nullptr);
        // Binding the target moves the viewport to it, so clip space spans 32 pixels and the
        // marker's quarter unit is 0.25 * 16 = 4 texels, 0 to 3 both ways.
        Graphics().SetRenderTarget(0, m_Target);
        ASSERT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, 32, 32}));
        Graphics().Clear(kBlack);
        DrawSquare(-1.0f, 1.0f, -0.75f, 0.75f, kRed);
        Graphics().SetRenderTarget(0, nullptr);
        ASSERT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, kSize, kSize}));
    }

    void TearDown() override
    {
        Graphics().SetTexture(0, nullptr);
        if (m_Target != nullptr)
        {
            m_Target->Release();
        }
        GraphicsFrameGlTest::TearDown();
    }

    // A square over the whole back buffer that samples the target at one texture coordinate.
    void DrawSampling(float u, float v)
    {
        Graphics().SetTexture(0, m_Target);
        // Clamped, so that the corner texel is not blended with the opposite edges.
        Graphics().SetTextureAddressU(0, 3);
        Graphics().SetTextureAddressV(0, 3);
        UseTexturedVertices();
        // The four corners share one coordinate, so the whole square shows a single sample and the
        // centre pixel tells its colour; white vertices leave that colour unchanged.
        const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, kWhite, u, v},
                                        {1.0f, 1.0f, 0.5f, kWhite, u, v},
                                        {-1.0f, -1.0f, 0.5f, kWhite, u, v},
                                        {1.0f, -1.0f, 0.5f, kWhite, u, v}};
        Graphics().DrawUserPrimitives(strip, kTriangleStrip, sizeof(TexturedVertex), 2);
    }

    Corvath::ITexture* m_Target = nullptr;
};

// v = 0.99 falls into row 31 of 32 (0.99 * 32 = 31.68). A target stored upside down would swap the
// two results.
TEST_F(GraphicsRenderTargetGlTest, SamplingTheTopLeftCoordinateFindsTheMarker)
{
    DrawSampling(0.0f, 0.0f);
    EXPECT_EQ(BackBuffer().At(32, 32), kRed);
    DrawSampling(0.0f, 0.99f);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlack) << "the bottom-left corner of the target holds no marker";
}

// How a caller reaches a scissored clear of a render target: the rectangle may have been set before, for
// the back buffer, and binding a target puts the device's rectangle over the whole target.
struct SScissoredClearCase
{
    const char* name;
    int32_t targetSize;
    bool rectangleSetBeforeTheTarget;
    bool rectangleSetAfterTheTarget;
    Rect rectangle;
    Rect cleared;
};

// GoogleTest finds this overload through the namespace of the type and prints the name in place of
// raw bytes.
void PrintTo(const SScissoredClearCase& test, std::ostream* out)
{
    *out << test.name;
}

class ScissoredTargetClearGlTest : public GraphicsFrameGlTest,
                                   public ::testing::WithParamInterface<SScissoredClearCase>
{
};

TEST_P(ScissoredTargetClearGlTest, ClearsOnlyTheScissorRectangle)
{
    const SScissoredClearCase& test = GetParam();
    Corvath::ITexture* const target = MakeTarget(test.targetSize);
    ASSERT_NE(target, nullptr);
    if (test.rectangleSetBeforeTheTarget)
    {
        Graphics().SetScissorRect(test.rectangle);
    }
    Graphics().SetRenderTarget(0, target);
    // Cleared before the scissor test goes on, so the whole target is black and red can come only
    // from the second clear.
    Graphics().Clear(kBlack);
    Graphics().SetScissorTestEnable(true);
    if (test.rectangleSetAfterTheTarget)
    {
        Graphics().SetScissorRect(test.rectangle);
    }
    Graphics().Clear(kRed);
    Graphics().SetScissorTestEnable(false);
    Graphics().SetRenderTarget(0, nullptr);
    const Image pixels = TargetPixels(*target);
    // Released before the assertions, because a failing ASSERT would leave the test without
    // reaching it.
    target->Release();

    ASSERT_EQ(pixels.width, static_cast<uint32_t>(test.targetSize));
    for (int32_t y = 0; y < test.targetSize; ++y)
    {
        for (int32_t x = 0; x < test.targetSize; ++x)
        {
            const Rect& inside = test.cleared;
            const bool red = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
            ASSERT_EQ(pixels.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), red ? kRed : kBlack)
                << "at " << x << ", " << y;
        }
    }
}

// Binding the target replaces a rectangle set earlier, so the third case clears all 48 by 48. In
// the fourth, {40, 30, 90, 200} is cut at 48, leaving 8 columns and 18 rows. The rectangle {8, 4,
// 24, 40} has 4 free rows above and 8 below, so one mirrored top to bottom fails.
INSTANTIATE_TEST_SUITE_P(
    Orders, ScissoredTargetClearGlTest,
    ::testing::Values(
        SScissoredClearCase{"AfterTheTarget", 48, false, true, {8, 4, 24, 40}, {8, 4, 24, 40}},
        SScissoredClearCase{"BeforeAndAfterTheTarget", 48, true, true, {8, 4, 24, 40}, {8, 4, 24, 40}},
        SScissoredClearCase{"OnlyBeforeTheTarget", 48, true, false, {8, 4, 24, 40}, {0, 0, 48, 48}},
        SScissoredClearCase{"PastTheTarget", 48, false, true, {40, 30, 90, 200}, {40, 30, 48, 48}}),
    [](const ::testing::TestParamInfo<SScissoredClearCase>& info) { return std::string(info.param.name); });

class CullingGlTest : public GraphicsFrameGlTest, public ::testing::WithParamInterface<int32_t>
{
protected:
    // A triangle turning clockwise on screen on the left and one turning the other way on the right.
    void DrawBothWindings()
    {
        UseColoredVertices();
        const ColoredVertex triangles[] = {{-0.9f, -0.5f, 0.5f, kRed},  {-0.5f, 0.5f, 0.5f, kRed},
                                           {-0.1f, -0.5f, 0.5f, kRed},  {0.1f, -0.5f, 0.5f, kGreen},
                                           {0.9f, -0.5f, 0.5f, kGreen}, {0.5f, 0.5f, 0.5f, kGreen}};
        Graphics().SetCullMode(GetParam());
        Graphics().DrawUserPrimitives(triangles, kTriangleList, sizeof(ColoredVertex), 2);
    }
};

TEST_P(CullingGlTest, ARenderTargetCullsAsTheBackBufferDoes)
{
    DrawBothWindings();
    const Image onBackBuffer = BackBuffer();
    Corvath::ITexture* const target = MakeTarget(kSize);
    ASSERT_NE(target, nullptr);
    Graphics().SetRenderTarget(0, target);
    Graphics().Clear(kBlack);
    DrawBothWindings();
    Graphics().SetRenderTarget(0, nullptr);
    const Image inTarget = TargetPixels(*target);
    target->Release();

    // Equal pictures could both be wrong, so two single pixels follow: (16, 40) is about (-0.48,
    // -0.27) in clip space, inside the left triangle, and (48, 40) is its counterpart on the
    // right.
    EXPECT_EQ(inTarget.pixels, onBackBuffer.pixels);
    // Cull mode 1 keeps both, 2 drops the clockwise one, 3 the counter-clockwise one.
    EXPECT_EQ(onBackBuffer.At(16, 40), GetParam() == 2 ? kBlack : kRed);
    EXPECT_EQ(onBackBuffer.At(48, 40), GetParam() == 3 ? kBlack : kGreen);
}

INSTANTIATE_TEST_SUITE_P(CullModes, CullingGlTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info)
                         { return std::string("Mode") + std::to_string(info.param); });

} // namespace

#include "GlDeviceFixture.h"

namespace
{

using namespace platform::gpu;

// A 32×32 render target with a red marker in its top-left eighth, drawn as Direct3D would: the top of
// clip space is the first row.
class GlRenderTargetTest : public GlDeviceFixture
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        m_Target = MakeRenderTarget(32);
        ASSERT_EQ(Device().SetRenderTarget(0, m_Target), Result::Ok);
        ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);
        DrawSquare(-1.0f, 1.0f, -0.75f, 0.75f, kRed);
        ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
    }

    // A square over the whole back buffer that samples the target at one texture coordinate.
    void DrawSampling(float u, float v)
    {
        ASSERT_EQ(Device().SetTexture(0, m_Target), Result::Ok);
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1),
                  Result::Ok);
        const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, kWhite, u, v},
                                        {1.0f, 1.0f, 0.5f, kWhite, u, v},
                                        {-1.0f, -1.0f, 0.5f, kWhite, u, v},
                                        {1.0f, -1.0f, 0.5f, kWhite, u, v}};
        Draw(PrimitiveType::TriangleStrip, strip);
    }

    std::shared_ptr<Texture> m_Target;
};

TEST_F(GlRenderTargetTest, TheMarkerLiesInTheFirstRowsOfTheTarget)
{
    const Image pixels = TargetPixels(*m_Target);
    ASSERT_EQ(pixels.width, 32u);
    EXPECT_EQ(pixels.At(0, 0), kRed);
    EXPECT_EQ(pixels.At(3, 3), kRed);
    EXPECT_EQ(pixels.At(4, 4), kBlack);
    EXPECT_EQ(pixels.At(0, 31), kBlack);
}

TEST_F(GlRenderTargetTest, SamplingAtTheTopLeftCoordinateFindsTheMarker)
{
    DrawSampling(0.0f, 0.0f);
    EXPECT_EQ(BackBuffer().At(32, 32), kRed);
}

TEST_F(GlRenderTargetTest, SamplingAtTheBottomLeftCoordinateDoesNot)
{
    DrawSampling(0.0f, 0.99f);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlack);
}

TEST_F(GlRenderTargetTest, DrawingReturnsToTheBackBuffer)
{
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen);
    EXPECT_EQ(BackBuffer().At(32, 32), kGreen);
    EXPECT_EQ(TargetPixels(*m_Target).At(16, 16), kBlack);
}

TEST_F(GlRenderTargetTest, AHalfFloatTargetKeepsItsColours)
{
    const std::shared_ptr<Texture> halfFloat = MakeRenderTarget(16, Format::A16B16G16R16F);
    ASSERT_EQ(Device().SetRenderTarget(0, halfFloat), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, 0xFF0080FF, 1.0f, 0), Result::Ok);

    const Color pixel = TargetPixels(*halfFloat).At(8, 8);
    EXPECT_EQ(RedOf(pixel), 0);
    EXPECT_NEAR(GreenOf(pixel), 0x80, 1);
    EXPECT_EQ(BlueOf(pixel), 0xFF);
}

} // namespace

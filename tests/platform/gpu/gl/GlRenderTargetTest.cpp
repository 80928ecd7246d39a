/*
 * Checks drawing into textures, alone and several at once. The first fixture paints a marker into
 * a target and goes back to the back buffer, so its tests can ask which way up the target is when
 * read or sampled. The second binds two targets and draws through a shader with two outputs, so
 * the colour found in each texture tells what was bound at its index. Targets bound together must
 * match in size, which fixes the order in which the tests bind and unbind them.
 */
#include "GlDeviceFixture.h"

#include <string>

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
        // A quarter of a clip-space unit is an eighth of the width, so the marker covers pixels 0
        // to 3 in both directions.
        DrawSquare(-1.0f, 1.0f, -0.75f, 0.75f, kRed);
        // Null at index 0 means the back buffer. The target has to be unbound before DrawSampling
        // reads it as a texture.
        ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
    }

    // A square over the whole back buffer that samples the target at one texture coordinate.
    void DrawSampling(float u, float v)
    {
        ASSERT_EQ(Device().SetTexture(0, m_Target), Result::Ok);
        // Takes the texel alone, so the white of the vertices plays no part in the colour.
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1),
                  Result::Ok);
        // With one coordinate at all four corners the square is filled from a single place in the
        // target.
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
    // 0.99 × 32 falls in row 31, the last one. With wrapping, a coordinate of 1.0 would land in
    // the first row again and find the marker.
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
    // 0x80 / 255 has no exact half-float form, so rounding may shift it by one; 0 and 1 are exact.
    EXPECT_NEAR(GreenOf(pixel), 0x80, 1);
    EXPECT_EQ(BlueOf(pixel), 0xFF);
}

// A pixel shader that writes the vertex colour to target 0 and blue to target 1.
constexpr const char* kTwoOutputShader = R"(#version 450
layout(location = 0) in vec4 v_Diffuse;
layout(location = 0) out vec4 first;
layout(location = 1) out vec4 second;
void main()
{
    first = v_Diffuse;
    second = vec4(0.0, 0.0, 1.0, 1.0);
}
)";

// Two 32×32 targets cleared to black, bound at indices 0 and 1.
class GlMultipleTargetTest : public GlDeviceFixture
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        m_First = MakeRenderTarget(32);
        m_Second = MakeRenderTarget(32);
        // Index 0 goes first: while the larger back buffer is still target 0, a 32×32 texture at
        // index 1 would differ from it in size.
        ASSERT_EQ(Device().SetRenderTarget(0, m_First), Result::Ok);
        ASSERT_EQ(Device().SetRenderTarget(1, m_Second), Result::Ok);
        ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);
    }

    void UseTwoOutputShader()
    {
        std::shared_ptr<Shader> shader;
        std::string log;
        ASSERT_EQ(Device().CreateShader(ShaderType::Pixel, kTwoOutputShader, shader, &log), Result::Ok)
            << log;
        ASSERT_EQ(Device().SetPixelShader(shader), Result::Ok);
    }

    std::shared_ptr<Texture> m_First;
    std::shared_ptr<Texture> m_Second;
};

TEST_F(GlMultipleTargetTest, APixelShaderWritesEachOutputIntoItsTarget)
{
    UseTwoOutputShader();
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(TargetPixels(*m_First).At(16, 16), kRed);
    EXPECT_EQ(TargetPixels(*m_Second).At(16, 16), kBlue);
}

TEST_F(GlMultipleTargetTest, ClearClearsEveryBoundTarget)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kGreen, 1.0f, 0), Result::Ok);
    EXPECT_EQ(TargetPixels(*m_First).At(5, 5), kGreen);
    EXPECT_EQ(TargetPixels(*m_Second).At(5, 5), kGreen);
}

TEST_F(GlMultipleTargetTest, TheFixedFunctionPipelineWritesTargetZeroOnly)
{
    // Green tells an untouched second target from one written with black, red or blue.
    ASSERT_EQ(Device().Clear(ClearTarget, kGreen, 1.0f, 0), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(TargetPixels(*m_First).At(16, 16), kRed);
    EXPECT_EQ(TargetPixels(*m_Second).At(16, 16), kGreen);
}

TEST_F(GlMultipleTargetTest, AnUnboundTargetIsNoLongerWritten)
{
    ASSERT_EQ(Device().SetRenderTarget(1, nullptr), Result::Ok);
    // The shader still writes its second output, which now has nowhere to go; the texture keeps
    // the black from SetUp.
    UseTwoOutputShader();
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(TargetPixels(*m_First).At(16, 16), kRed);
    EXPECT_EQ(TargetPixels(*m_Second).At(16, 16), kBlack);
}

TEST_F(GlMultipleTargetTest, TheBackBufferServesAsTargetZeroBesideATexture)
{
    // Target 1 is 32×32 and would stop the back buffer from becoming target 0, so it is unbound
    // first. The texture then goes to index 2, where the refusal at index 1 can be provoked, and
    // has to leave index 2 before index 1 accepts it.
    ASSERT_EQ(Device().SetRenderTarget(1, nullptr), Result::Ok);
    const std::shared_ptr<Texture> backBufferSized = MakeRenderTarget(kSize);
    ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
    ASSERT_EQ(Device().SetRenderTarget(2, backBufferSized), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    UseTwoOutputShader();
    ASSERT_EQ(Device().SetRenderTarget(1, backBufferSized), Result::InvalidCall)
        << "a texture is bound at one index only";
    ASSERT_EQ(Device().SetRenderTarget(2, nullptr), Result::Ok);
    ASSERT_EQ(Device().SetRenderTarget(1, backBufferSized), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(BackBuffer().At(40, 40), kRed);
    EXPECT_EQ(TargetPixels(*backBufferSized).At(40, 40), kBlue);
}

TEST_F(GlMultipleTargetTest, SettingATargetBesideOthersKeepsTheViewport)
{
    const Viewport part{4, 4, 8, 8, 0.0f, 1.0f};
    ASSERT_EQ(Device().SetViewport(part), Result::Ok);
    ASSERT_EQ(Device().SetRenderTarget(1, nullptr), Result::Ok);
    // In Direct3D 9 only a change of target 0 resets the viewport to the whole target; unbinding
    // and binding index 1 must leave the smaller one alone.
    ASSERT_EQ(Device().SetRenderTarget(1, m_Second), Result::Ok);
    EXPECT_EQ(Device().GetState().viewport, part);
}

struct RefusedTarget
{
    const char* name;
    uint32_t index;
    uint32_t size; // 0: the first target itself
};

class GlRefusedTargetTest : public GlMultipleTargetTest, public ::testing::WithParamInterface<RefusedTarget>
{
};

TEST_P(GlRefusedTargetTest, IsRefusedAndChangesNoBinding)
{
    const RefusedTarget& refused = GetParam();
    // Size 0 picks the texture already bound at index 0, so that case fails for being bound twice,
    // not for its size.
    const std::shared_ptr<Texture> target = refused.size == 0 ? m_First : MakeRenderTarget(refused.size);
    EXPECT_EQ(Device().SetRenderTarget(refused.index, target), Result::InvalidCall);
    EXPECT_EQ(Device().GetState().renderTarget, m_First);
    // GetState shows only target 0, so a draw has to show that target 1 survived the refused call.
    UseTwoOutputShader();
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(TargetPixels(*m_Second).At(16, 16), kBlue) << "target 1 is still bound";
}

// Index 4 is one past the four targets, 0 to 3, and its size matches so that the index alone is at
// fault. 16 and 64 miss the 32 of the bound targets from either side.
INSTANTIATE_TEST_SUITE_P(Targets, GlRefusedTargetTest,
                         ::testing::Values(RefusedTarget{"IndexFour", 4, 32},
                                           RefusedTarget{"SmallerThanTheOthers", 2, 16},
                                           RefusedTarget{"LargerThanTheOthers", 3, 64},
                                           RefusedTarget{"AlreadyBoundElsewhere", 2, 0}),
                         [](const ::testing::TestParamInfo<RefusedTarget>& info) { return info.param.name; });

TEST_F(GlMultipleTargetTest, TargetZeroOfAnotherSizeIsRefusedWhileOthersAreBound)
{
    // The back buffer is larger than the 32×32 texture at index 1. Once that is unbound, the same
    // call succeeds.
    EXPECT_EQ(Device().SetRenderTarget(0, nullptr), Result::InvalidCall);
    ASSERT_EQ(Device().SetRenderTarget(1, nullptr), Result::Ok);
    EXPECT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
}

TEST_F(GlMultipleTargetTest, ResetUnbindsTheExtraTargets)
{
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Reset(Parameters()), Result::Ok);
    // Gives target 0 the size of m_Second again, so a binding left over at index 1 would fit and
    // receive the shader's blue. Black in m_Second therefore proves that Reset removed it.
    ASSERT_EQ(Device().SetRenderTarget(0, m_First), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::InvalidCall) << "the finished frame still waits";
    // The frame closed by EndScene has to be presented before another scene can begin, even after
    // Reset.
    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    UseTwoOutputShader();
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed);
    EXPECT_EQ(TargetPixels(*m_Second).At(16, 16), kBlack);
}

} // namespace

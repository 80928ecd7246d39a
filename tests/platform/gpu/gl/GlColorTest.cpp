/*
 * Follows colours from vertices and textures through texture stage 0 and blending to the back
 * buffer of a GL device. GlTextureStageTest binds a 2 by 2 texture with a different colour in each
 * texel, so a pixel tells which texel it came from. Each test changes a few stage states, draws a
 * full-screen square through DrawTextured and reads pixels back. States that a test does not set
 * keep the defaults of the new device, and several expected colours depend on that.
 */
#include "GlDeviceFixture.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace
{

using namespace platform::gpu;

class GlVertexColorTest : public GlDeviceFixture, public ::testing::WithParamInterface<Color>
{
};

TEST_P(GlVertexColorTest, ReachesTheBackBufferChannelByChannel)
{
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, GetParam());
    EXPECT_EQ(BackBuffer().At(32, 32), GetParam());
}

// The last colour has a different value in each of red, green and blue, so swapped channels show
// up there.
INSTANTIATE_TEST_SUITE_P(Colors, GlVertexColorTest, ::testing::Values(kRed, kGreen, kBlue, 0xFF112233u),
                         ColorName);

// A 2×2 texture: red, green on top, blue, white below.
class GlTextureStageTest : public GlDeviceFixture
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        ASSERT_EQ(Device().CreateTexture(2, 2, 1, UsageNone, Format::A8R8G8B8, m_Texture), Result::Ok);
        WriteTexels({kRed, kGreen, kBlue, kWhite});
        ASSERT_EQ(Device().SetTexture(0, m_Texture), Result::Ok);
    }

    // Also used in the middle of a test to replace the texels; the unlock at the end is what makes
    // the new ones count.
    void WriteTexels(std::initializer_list<Color> texels)
    {
        LockedRect locked;
        ASSERT_EQ(m_Texture->LockRect(0, locked), Result::Ok);
        const Color* texel = texels.begin();
        for (uint32_t row = 0; row < 2; ++row, texel += 2)
        {
            // Rows are copied one at a time because the pitch is the device's choice and may be
            // more than the 8 bytes of two texels.
            std::memcpy(static_cast<uint8_t*>(locked.bits) + row * locked.pitch, texel, 2 * sizeof(Color));
        }
        ASSERT_EQ(m_Texture->UnlockRect(0), Result::Ok);
    }

    // A full-screen square textured with the whole texture, in the vertex colour.
    void DrawTextured(Color color)
    {
        // The order is top left, top right, bottom left, bottom right, as a strip needs for two
        // triangles that share a diagonal. The last coordinate is 0 at the top, so the first row
        // of texels lands at the top of the screen.
        const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, color, 0.0f, 0.0f},
                                        {1.0f, 1.0f, 0.5f, color, 1.0f, 0.0f},
                                        {-1.0f, -1.0f, 0.5f, color, 0.0f, 1.0f},
                                        {1.0f, -1.0f, 0.5f, color, 1.0f, 1.0f}};
        Draw(PrimitiveType::TriangleStrip, strip);
    }

    std::shared_ptr<Texture> m_Texture;
};

// Expected colours for one colour operation, at two texels chosen so that the operations can be
// told apart.
struct CombinerCase
{
    const char* name;
    uint32_t operation;
    Color topLeft;     // over the red texel
    Color bottomRight; // over the white texel
};

void PrintTo(const CombinerCase& combiner, std::ostream* out)
{
    *out << combiner.name;
}

class GlCombinerTest : public GlTextureStageTest, public ::testing::WithParamInterface<CombinerCase>
{
};

TEST_P(GlCombinerTest, CombinesTextureAndDiffuse)
{
    const uint32_t operation = GetParam().operation;
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, operation), Result::Ok);
    // The first argument stays at its default, the texture, so SelectArg1 shows the texel and
    // SelectArg2 the vertex colour.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg2, TextureArgDiffuse), Result::Ok);
    // Magenta times the red texel leaves red, as blue is 0 in the texel; magenta times white stays
    // magenta.
    DrawTextured(0xFFFF00FF);

    const Image image = BackBuffer();
    // The two points lie well inside opposite quarters of the square, away from the edges between
    // texels.
    EXPECT_EQ(image.At(8, 8), GetParam().topLeft);
    EXPECT_EQ(image.At(56, 56), GetParam().bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Operations, GlCombinerTest,
                         ::testing::Values(CombinerCase{"Modulate", TextureOpModulate, kRed, 0xFFFF00FF},
                                           CombinerCase{"SelectArg1", TextureOpSelectArg1, kRed, kWhite},
                                           CombinerCase{"SelectArg2", TextureOpSelectArg2, 0xFFFF00FF,
                                                        0xFFFF00FF}),
                         [](const ::testing::TestParamInfo<CombinerCase>& info) { return info.param.name; });

TEST_F(GlTextureStageTest, TheTextureIsSampledUprightFromItsTopLeft)
{
    // Passes the texel on alone, so the vertex colour has no part in the result.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1), Result::Ok);
    DrawTextured(kWhite);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(8, 8), kRed);
    EXPECT_EQ(image.At(56, 8), kGreen);
    EXPECT_EQ(image.At(8, 56), kBlue);
    EXPECT_EQ(image.At(56, 56), kWhite);
}

TEST_F(GlTextureStageTest, AnUnlockedTextureIsDrawnWithItsNewTexels)
{
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1), Result::Ok);
    // This first draw uses the old texels, so the second one fails if the device goes on using
    // what it uploaded here.
    DrawTextured(kWhite);
    WriteTexels({kBlue, kBlue, kBlue, kBlue});
    DrawTextured(kWhite);

    EXPECT_EQ(BackBuffer().At(8, 8), kBlue);
}

TEST_F(GlTextureStageTest, AStageWithoutTextureLeavesTheDiffuseColour)
{
    ASSERT_EQ(Device().SetTexture(0, nullptr), Result::Ok);
    // With no texture bound, the colour must come through unchanged and not be multiplied by black
    // or by a texture bound earlier.
    DrawTextured(0xFF336699);
    EXPECT_EQ(BackBuffer().At(8, 8), 0xFF336699u);
}

TEST_F(GlTextureStageTest, TheTextureFactorIsAnArgument)
{
    ASSERT_EQ(Device().SetRenderState(RenderState::TextureFactor, 0xFF00FFFF), Result::Ok);
    // The operation is left at its default, which multiplies the two arguments. White times the
    // factor gives the factor itself.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg2, TextureArgTFactor), Result::Ok);
    DrawTextured(kWhite);
    EXPECT_EQ(BackBuffer().At(56, 56), 0xFF00FFFFu) << "white texel times the factor";
}

TEST_F(GlTextureStageTest, TheAlphaOperationFeedsBlending)
{
    // Alpha from the diffuse colour, half of it; the colour from the texture.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1), Result::Ok);
    // Colour and alpha have separate operations, so the stage can take its colour from the texel
    // and its alpha from the vertex.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::AlphaOp, TextureOpSelectArg1), Result::Ok);
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArgDiffuse), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::AlphaBlendEnable, 1), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::SrcBlend, BlendSrcAlpha), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::DestBlend, BlendInvSrcAlpha), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, kBlue, 1.0f, 0), Result::Ok);
    // Alpha 0x80 is 128 / 255, about 0.502. Red becomes 255 * 0.502 = 128, and the blue behind it
    // 255 * 0.498 = 127. The checks allow a difference of 1 for rounding.
    DrawTextured(0x80FFFFFF);

    const Color blended = BackBuffer().At(8, 8);
    EXPECT_NEAR(RedOf(blended), 0x80, 1);
    EXPECT_EQ(GreenOf(blended), 0);
    EXPECT_NEAR(BlueOf(blended), 0x7F, 1);
}

TEST_F(GlTextureStageTest, ComplementAndAlphaReplicateModifyAnArgument)
{
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1), Result::Ok);
    // The complement flag is combined with the source by OR. It turns the red texel 1, 0, 0 into
    // 0, 1, 1, which is cyan.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg1,
                                            TextureArgTexture | TextureArgComplement),
              Result::Ok);
    DrawTextured(kWhite);
    EXPECT_EQ(BackBuffer().At(8, 8), 0xFF00FFFFu) << "1 - red";

    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg1,
                                            TextureArgDiffuse | TextureArgAlphaReplicate),
              Result::Ok);
    // Alpha 0x40 is copied into red, green and blue, so the full red of this colour must not show
    // in the result.
    DrawTextured(0x40FF0000);
    EXPECT_EQ(BackBuffer().At(8, 8), 0xFF404040u) << "the diffuse alpha in every channel";
}

} // namespace

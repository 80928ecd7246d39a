/*
 * Checks how the fixed-function pipeline mixes fog into a square by reading the pixel at the
 * centre of the back buffer. Each test sets fog through UseFog, makes its own changes after that,
 * draws with DrawSquare and compares the centre. The mix is f × the square's colour + (1 - f) ×
 * the blue fog, so on a white square red and green show f while blue stays 255.
 */
#include "GlFixedFunctionFixture.h"

namespace
{
using namespace platform::gpu;

constexpr Color kFogBlue = 0xFF0000FF;

struct FogCase
{
    const char* name;
    uint32_t mode;
    float start, end, density;
    Color expected; // a white square at depth 0.5 in blue fog
};

void PrintTo(const FogCase& fog, std::ostream* out)
{
    *out << fog.name;
}

class GlFogFixture : public GlFixedFunctionFixture
{
protected:
    void UseFog(uint32_t mode, float start, float end, float density)
    {
        SetState(RenderState::FogEnable, 1);
        SetState(RenderState::FogColor, kFogBlue);
        SetState(RenderState::FogTableMode, mode);
        SetFloatState(RenderState::FogStart, start);
        SetFloatState(RenderState::FogEnd, end);
        SetFloatState(RenderState::FogDensity, density);
    }
};

class GlFogTest : public GlFogFixture, public ::testing::WithParamInterface<FogCase>
{
};

// Under the identity projection, which is affine, fog reads the depth buffer's value.
TEST_P(GlFogTest, MixesTheFogColourByDepth)
{
    const FogCase& fog = GetParam();
    UseFog(fog.mode, fog.start, fog.end, fog.density);
    DrawSquare({.z = 0.5f}, kPositionOnly);
    EXPECT_TRUE(RgbNear(Centre(), fog.expected));
}

// At depth 0.5 the first case gives f = (1.25 - 0.5) / (1.25 - 0.25) = 0.75, so red and green are
// 191, 0xBF. FogExp gives e^-(2 × 0.5) = 0.368, 0x5E, and FogExp2 e^-(0.5²) = 0.779, 0xC7. Equal
// start and end leave nothing to divide by, and full fog is expected.
INSTANTIATE_TEST_SUITE_P(
    Modes, GlFogTest,
    ::testing::Values(FogCase{"LinearQuarterWay", FogLinear, 0.25f, 1.25f, 1.0f, 0xBFBFFF},
                      FogCase{"LinearBeforeTheStart", FogLinear, 0.75f, 1.0f, 1.0f, 0xFFFFFF},
                      FogCase{"LinearBeyondTheEnd", FogLinear, 0.0f, 0.25f, 1.0f, 0x0000FF},
                      FogCase{"LinearThatStartsWhereItEnds", FogLinear, 0.25f, 0.25f, 1.0f, 0x0000FF},
                      FogCase{"Exponential", FogExp, 0.0f, 1.0f, 2.0f, 0x5E5EFF},
                      FogCase{"ExponentialSquared", FogExp2, 0.0f, 1.0f, 1.0f, 0xC7C7FF},
                      FogCase{"NoTableModeNoFog", FogNone, 0.25f, 1.25f, 1.0f, 0xFFFFFF}),
    [](const ::testing::TestParamInfo<FogCase>& info) { return info.param.name; });

TEST_F(GlFogFixture, FogOffLeavesTheColour)
{
    UseFog(FogLinear, 0.0f, 0.25f, 1.0f);
    // Must follow UseFog, which switches fog on; with an end at 0.25 the square would otherwise be
    // wholly blue.
    SetState(RenderState::FogEnable, 0);
    DrawSquare({.z = 0.5f}, kPositionOnly);
    EXPECT_EQ(Centre(), kWhite);
}

// A perspective projection: w is the distance from the eye, 2 here, while the depth buffer holds 0.5.
TEST_F(GlFogFixture, UnderAPerspectiveProjectionFogReadsTheDistanceFromTheEye)
{
    Matrix perspective{};
    perspective.At(0, 0) = 1.0f;
    perspective.At(1, 1) = 1.0f;
    perspective.At(2, 2) = 0.5f;
    // Copies z into w, so depth is 0.5 × 2 / 2 and the extent of 2 shrinks to the screen's edges.
    // Fog by depth would lie before the start and leave white.
    perspective.At(2, 3) = 1.0f;
    ASSERT_EQ(Device().SetTransform(TransformState::Projection, perspective), Result::Ok);
    UseFog(FogLinear, 1.0f, 5.0f, 1.0f);
    DrawSquare({.z = 2.0f}, kPositionOnly, 2.0f);
    EXPECT_TRUE(RgbNear(Centre(), 0xBFBFFF)) << "three quarters of the way from 2 to the end at 5";
}

TEST_F(GlFogFixture, FogKeepsTheAlpha)
{
    UseFog(FogLinear, 0.0f, 0.25f, 1.0f);
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    SetState(RenderState::AlphaBlendEnable, 1);
    SetState(RenderState::SrcBlend, BlendSrcAlpha);
    SetState(RenderState::DestBlend, BlendInvSrcAlpha);
    DrawSquare({.z = 0.5f, .diffuse = 0x80FFFFFF}, kWithDiffuse);
    // The fog colour's alpha is 0xFF; had it replaced the vertex's 0x80, blue would come out as
    // 0xFF.
    EXPECT_TRUE(RgbNear(Centre(), 0x000080)) << "full fog, half blended over black";
}

} // namespace

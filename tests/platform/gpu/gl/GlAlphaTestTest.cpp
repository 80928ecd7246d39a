/*
 * Draws squares of chosen alpha through the fixed-function path and reads the centre pixel to see
 * whether the alpha test let them through. The parameterized test runs each comparison with an
 * alpha just below, at and just above the reference. Two further tests cover the switch that turns
 * the test off and the depth of a discarded pixel.
 */
#include "GlFixedFunctionFixture.h"

namespace
{
using namespace platform::gpu;

struct AlphaTestCase
{
    const char* name;
    uint32_t compare;
    // Whether a pixel of alpha 0x7F, 0x80 and 0x81 is drawn against the reference 0x80.
    bool below, equal, above;
};

// GoogleTest finds this overload by argument lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const AlphaTestCase& test, std::ostream* out)
{
    *out << test.name;
}

class GlAlphaTestTest : public GlFixedFunctionFixture, public ::testing::WithParamInterface<AlphaTestCase>
{
protected:
    // White where a square of the alpha passes, black where it is discarded.
    bool Drawn(uint8_t alpha)
    {
        // Clearing before each square keeps the white of an earlier call from being taken for a
        // pass.
        EXPECT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
        DrawSquare({.diffuse = MakeColor(alpha, 0xFF, 0xFF, 0xFF)}, kWithDiffuse);
        return Centre() == kWhite;
    }
};

TEST_P(GlAlphaTestTest, ComparesThePixelAlphaWithTheReference)
{
    // Takes the pixel's alpha from the vertex colour, so the value given to Drawn is the one
    // compared.
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    SetState(RenderState::AlphaTestEnable, 1);
    SetState(RenderState::AlphaRef, 0x80);
    SetState(RenderState::AlphaFunc, GetParam().compare);
    // With Less, for example, 0x7F < 0x80 passes while 0x80 and 0x81 are discarded.
    EXPECT_EQ(Drawn(0x7F), GetParam().below);
    EXPECT_EQ(Drawn(0x80), GetParam().equal);
    EXPECT_EQ(Drawn(0x81), GetParam().above);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Comparisons, GlAlphaTestTest,
                         ::testing::Values(AlphaTestCase{"Never", CompareNever, false, false, false},
                                           AlphaTestCase{"Less", CompareLess, true, false, false},
                                           AlphaTestCase{"Equal", CompareEqual, false, true, false},
                                           AlphaTestCase{"LessEqual", CompareLessEqual, true, true, false},
                                           AlphaTestCase{"Greater", CompareGreater, false, false, true},
                                           AlphaTestCase{"NotEqual", CompareNotEqual, true, false, true},
                                           AlphaTestCase{"GreaterEqual", CompareGreaterEqual, false, true,
                                                         true},
                                           AlphaTestCase{"Always", CompareAlways, true, true, true}),
                         [](const ::testing::TestParamInfo<AlphaTestCase>& info) { return info.param.name; });

using GlAlphaTestSwitchTest = GlFixedFunctionFixture;

TEST_F(GlAlphaTestSwitchTest, WithTheTestOffEveryAlphaIsDrawn)
{
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    SetState(RenderState::AlphaRef, 0x80);
    // Alpha 0 would fail Greater against 0x80, so a white centre proves that the comparison was
    // not applied.
    SetState(RenderState::AlphaFunc, CompareGreater);
    DrawSquare({.diffuse = 0x00FFFFFF}, kWithDiffuse);
    EXPECT_EQ(Centre(), kWhite);
}

TEST_F(GlAlphaTestSwitchTest, TheTestDiscardsDepthAsWellAsColour)
{
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    SetState(RenderState::AlphaTestEnable, 1);
    // The reference is not set here: alpha 0 is greater than no reference, so the red square is
    // discarded whatever it is.
    SetState(RenderState::AlphaFunc, CompareGreater);
    DrawSquare({.z = 0.25f, .diffuse = 0x00FF0000}, kWithDiffuse);
    SetState(RenderState::AlphaTestEnable, 0);
    // This square lies farther away, at 0.75 against 0.25. Had the discarded square written its
    // depth, the green one would be hidden behind it.
    DrawSquare({.z = 0.75f, .diffuse = kGreen}, kWithDiffuse);
    EXPECT_EQ(Centre(), kGreen) << "the discarded nearer square left no depth";
}

} // namespace

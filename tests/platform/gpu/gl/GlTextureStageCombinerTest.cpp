/*
 * Checks the fixed-function texture stages: how they choose arguments, combine colour and alpha,
 * and pass results on to the next stage. The fixture gives texel, diffuse, specular, texture
 * factor and stage constant known values; a test sets stage states, draws one square and compares
 * the centre pixel with a colour worked out by hand. Tables of cases drive the single operations
 * and arguments, and separate tests cover the cascade, specular addition and blending. Alpha is
 * made visible by a second stage that copies it into the colour. Results are compared within a
 * tolerance because products of 8-bit values are rounded.
 */
#include "GlFixedFunctionFixture.h"

namespace
{
using namespace platform::gpu;

// Channels chosen so that every operation gives a different colour.
constexpr Color kTexel = 0xC0804000;   // alpha 0xC0
// Texel, diffuse and factor differ in alpha as well, so an operation that blends by the wrong
// source's alpha gives another colour.
constexpr Color kDiffuse = 0x404080C0; // alpha 0x40
constexpr Color kFactor = 0x80808040;  // alpha 0x80
constexpr Color kSpecularColor = 0xFF204060;
constexpr Color kStageConstant = 0xFF123456;

// Stage 0 with the texel on a square of the diffuse and specular colours.
class GlCombinerFixture : public GlFixedFunctionFixture
{
protected:
    void SetUp() override
    {
        // The base has to set up first, since the calls below need its device. Tests start from
        // these values and change only the stages and states they are about.
        GlFixedFunctionFixture::SetUp();
        BindTexel(0, kTexel);
        SetState(RenderState::TextureFactor, kFactor);
        SetStage(0, TextureStageState::Constant, kStageConstant);
    }

    void DrawStages()
    {
        DrawSquare({.z = 0.5f, .diffuse = kDiffuse, .specular = kSpecularColor},
                   kWithDiffuse | kWithSpecular | kWithTexCoord);
    }

    // Stage 1 shows the alpha that stage 0 made, in every colour channel.
    void ShowAlphaOfStage0()
    {
        // The expected colours carry no alpha, so the alpha has to be turned into grey to be
        // checked: 0x30 becomes 0x303030. Stage 0 needs an enabled colour operation for this, as a
        // disabled one would end the cascade before stage 1.
        SetStage(1, TextureStageState::ColorOp, TextureOpSelectArg1);
        SetStage(1, TextureStageState::ColorArg1, TextureArgCurrent | TextureArgAlphaReplicate);
    }
};

struct ColorOperationCase
{
    const char* name;
    uint32_t operation;
    Color expected; // with argument 1 the texel, 2 the diffuse colour and 0 the texture factor
};

// Googletest finds this overload through the type's namespace and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const ColorOperationCase& operation, std::ostream* out)
{
    *out << operation.name;
}

class GlColorOperationTest : public GlCombinerFixture,
                             public ::testing::WithParamInterface<ColorOperationCase>
{
};

TEST_P(GlColorOperationTest, CombinesItsArgumentsAsDirect3DDoes)
{
    // All three arguments are set for every case, though most operations read only one or two.
    // Argument 0 matters to MultiplyAdd and Lerp, where it is the summand and the weight.
    SetStage(0, TextureStageState::ColorOp, GetParam().operation);
    SetStage(0, TextureStageState::ColorArg1, TextureArgTexture);
    SetStage(0, TextureStageState::ColorArg2, TextureArgDiffuse);
    SetStage(0, TextureStageState::ColorArg0, TextureArgTFactor);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), GetParam().expected));
}

// Worked in the red channel, with texel 0x80, diffuse 0x40, factor 0x80 and 0xFF counting as 1.
// Modulate gives 128 × 64 / 255 = 32, or 0x20. AddSigned gives 128 + 64 - 127.5, about 0x40.
// AddSmooth is the sum less the product, 192 - 32 = 0xA0. BlendDiffuseAlpha weights the texel by
// 64 / 255: 32 + 48 = 0x50. MultiplyAdd gives 128 + 32 = 0xA0. In ModulateInvColorAddAlpha, green
// reaches 96 + 192 = 288 and is clamped to 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Operations, GlColorOperationTest,
    ::testing::Values(
        ColorOperationCase{"SelectArg1", TextureOpSelectArg1, 0x804000},
        ColorOperationCase{"SelectArg2", TextureOpSelectArg2, 0x4080C0},
        ColorOperationCase{"Modulate", TextureOpModulate, 0x202000},
        ColorOperationCase{"Modulate2x", TextureOpModulate2x, 0x404000},
        ColorOperationCase{"Modulate4x", TextureOpModulate4x, 0x808000},
        ColorOperationCase{"Add", TextureOpAdd, 0xC0C0C0},
        ColorOperationCase{"AddSigned", TextureOpAddSigned, 0x404040},
        ColorOperationCase{"AddSigned2x", TextureOpAddSigned2x, 0x818181},
        ColorOperationCase{"SubtractClampsAtZero", TextureOpSubtract, 0x400000},
        ColorOperationCase{"AddSmooth", TextureOpAddSmooth, 0xA0A0C0},
        ColorOperationCase{"BlendDiffuseAlpha", TextureOpBlendDiffuseAlpha, 0x507090},
        ColorOperationCase{"BlendTextureAlpha", TextureOpBlendTextureAlpha, 0x70502F},
        ColorOperationCase{"BlendFactorAlpha", TextureOpBlendFactorAlpha, 0x606060},
        ColorOperationCase{"BlendTextureAlphaPm", TextureOpBlendTextureAlphaPm, 0x90602F},
        ColorOperationCase{"BlendCurrentAlphaOnStage0IsTheDiffuseAlpha", TextureOpBlendCurrentAlpha,
                           0x507090},
        ColorOperationCase{"ModulateAlphaAddColor", TextureOpModulateAlphaAddColor, 0xB0A091},
        ColorOperationCase{"ModulateColorAddAlpha", TextureOpModulateColorAddAlpha, 0xE0E0C0},
        ColorOperationCase{"ModulateInvAlphaAddColor", TextureOpModulateInvAlphaAddColor, 0x90602F},
        ColorOperationCase{"ModulateInvColorAddAlpha", TextureOpModulateInvColorAddAlpha, 0xE0FFFF},
        ColorOperationCase{"MultiplyAdd", TextureOpMultiplyAdd, 0xA0A040},
        ColorOperationCase{"Lerp", TextureOpLerp, 0x606090},
        ColorOperationCase{"BumpEnvMapPassesTheCurrentColourOn", TextureOpBumpEnvMap, 0x4080C0}),
    [](const ::testing::TestParamInfo<ColorOperationCase>& info) { return info.param.name; });

TEST_F(GlCombinerFixture, TheDotProductFillsEveryChannelIncludingAlpha)
{
    // Red and green of the factor lie almost exactly at one half and add next to nothing. Blue
    // decides: (0 - 0.5) × (0.25 - 0.5) is about 0.125, times 4 gives 0.5, hence 0x7F in all
    // channels.
    SetStage(0, TextureStageState::ColorOp, TextureOpDotProduct3);
    SetStage(0, TextureStageState::ColorArg1, TextureArgTexture);
    SetStage(0, TextureStageState::ColorArg2, TextureArgTFactor);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0x7F7F7F)) << "4 × ((texel − ½) · (factor − ½))";

    // The diffuse alpha is 0x40, so if this operation were obeyed, the square would show 0x404040
    // and not the dot product.
    SetStage(0, TextureStageState::AlphaOp, TextureOpSelectArg1);
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    ShowAlphaOfStage0();
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0x7F7F7F)) << "the alpha operation is overruled";
}

struct AlphaOperationCase
{
    const char* name;
    uint32_t operation;
    uint8_t expected; // with argument 1 the texel's alpha, 2 the diffuse alpha and 0 the factor's
};

void PrintTo(const AlphaOperationCase& operation, std::ostream* out)
{
    *out << operation.name;
}

class GlAlphaOperationTest : public GlCombinerFixture,
                             public ::testing::WithParamInterface<AlphaOperationCase>
{
};

TEST_P(GlAlphaOperationTest, CombinesTheAlphaOfItsArguments)
{
    // The colour operation must be one that leaves alpha to its own operation, which a dot product
    // would not. Its result is not seen, since stage 1 shows only the alpha.
    SetStage(0, TextureStageState::ColorOp, TextureOpSelectArg2);
    SetStage(0, TextureStageState::ColorArg2, TextureArgDiffuse);
    SetStage(0, TextureStageState::AlphaOp, GetParam().operation);
    SetStage(0, TextureStageState::AlphaArg1, TextureArgTexture);
    SetStage(0, TextureStageState::AlphaArg2, TextureArgDiffuse);
    SetStage(0, TextureStageState::AlphaArg0, TextureArgTFactor);
    ShowAlphaOfStage0();
    DrawStages();
    const uint8_t alpha = GetParam().expected;
    EXPECT_TRUE(RgbNear(Centre(), MakeColor(0, alpha, alpha, alpha)));
}

// Texel alpha is 192, diffuse 64 and factor 128. Modulate gives 192 × 64 / 255 = 48, or 0x30; Add
// reaches 256 and stops at 0xFF; Lerp weights by about one half, 96 + 32 = 0x80. Disabled on stage
// 0, the alpha passes through from the diffuse colour, 0x40.
INSTANTIATE_TEST_SUITE_P(Operations, GlAlphaOperationTest,
                         ::testing::Values(AlphaOperationCase{"SelectArg1", TextureOpSelectArg1, 0xC0},
                                           AlphaOperationCase{"SelectArg2", TextureOpSelectArg2, 0x40},
                                           AlphaOperationCase{"Modulate", TextureOpModulate, 0x30},
                                           AlphaOperationCase{"AddSaturates", TextureOpAdd, 0xFF},
                                           AlphaOperationCase{"Subtract", TextureOpSubtract, 0x80},
                                           AlphaOperationCase{"Lerp", TextureOpLerp, 0x80},
                                           AlphaOperationCase{"DisablePassesThePreviousAlpha",
                                                              TextureOpDisable, 0x40}),
                         [](const ::testing::TestParamInfo<AlphaOperationCase>& info)
                         { return info.param.name; });

struct ArgumentCase
{
    const char* name;
    // One source, with modifier bits optionally or-ed onto it.
    uint32_t argument;
    Color expected;
};

void PrintTo(const ArgumentCase& argument, std::ostream* out)
{
    *out << argument.name;
}

class GlStageArgumentTest : public GlCombinerFixture, public ::testing::WithParamInterface<ArgumentCase>
{
};

TEST_P(GlStageArgumentTest, SelectsItsSourceWithItsModifiers)
{
    SetStage(0, TextureStageState::ColorOp, TextureOpSelectArg1);
    SetStage(0, TextureStageState::ColorArg1, GetParam().argument);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), GetParam().expected));
}

// Complement subtracts each channel from 0xFF, so the diffuse 0x4080C0 becomes 0xBF7F3F.
// Replicating puts the texel's alpha 0xC0 into all three channels, and with the complement added
// that becomes 0xFF - 0xC0 = 0x3F.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GlStageArgumentTest,
    ::testing::Values(
        ArgumentCase{"Diffuse", TextureArgDiffuse, 0x4080C0},
        ArgumentCase{"CurrentOnStage0IsTheDiffuseColour", TextureArgCurrent, 0x4080C0},
        ArgumentCase{"Texture", TextureArgTexture, 0x804000},
        ArgumentCase{"TextureFactor", TextureArgTFactor, 0x808040},
        ArgumentCase{"Specular", TextureArgSpecular, 0x204060},
        ArgumentCase{"StageConstant", TextureArgConstant, 0x123456},
        ArgumentCase{"ComplementOfTheDiffuseColour", TextureArgDiffuse | TextureArgComplement, 0xBF7F3F},
        ArgumentCase{"TextureAlphaReplicated", TextureArgTexture | TextureArgAlphaReplicate, 0xC0C0C0},
        ArgumentCase{"ComplementOfTheReplicatedAlpha",
                     TextureArgTexture | TextureArgAlphaReplicate | TextureArgComplement, 0x3F3F3F}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

TEST_F(GlCombinerFixture, AStageWhoseColourOperationIsDisabledEndsTheCascade)
{
    // ColorArg1 keeps its default, the texture. Stage 2 is fully set up, so only the disabled
    // stage 1 between them can keep the factor's colour from showing.
    SetStage(0, TextureStageState::ColorOp, TextureOpSelectArg1);
    SetStage(2, TextureStageState::ColorOp, TextureOpSelectArg1);
    SetStage(2, TextureStageState::ColorArg1, TextureArgTFactor);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0x804000)) << "stage 2 follows a disabled stage 1";

    SetStage(1, TextureStageState::ColorOp, TextureOpSelectArg1);
    SetStage(1, TextureStageState::ColorArg1, TextureArgDiffuse);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0x808040)) << "with stage 1 on, stage 2 has the last word";
}

TEST_F(GlCombinerFixture, ALaterStageReadsTheCurrentResult)
{
    // Stage 0 passes on the texel, not the diffuse colour, so the two readings of "current" can be
    // told apart: 0x804000 + 0x204060 is 0xA08060, while the diffuse colour would give 0x60C0FF.
    SetStage(0, TextureStageState::ColorOp, TextureOpSelectArg1);
    SetStage(1, TextureStageState::ColorOp, TextureOpAdd);
    SetStage(1, TextureStageState::ColorArg1, TextureArgCurrent);
    SetStage(1, TextureStageState::ColorArg2, TextureArgSpecular);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0xA08060)) << "texel + specular";
}

TEST_F(GlCombinerFixture, SpecularEnableAddsTheSpecularColourAfterTheStages)
{
    SetStage(0, TextureStageState::ColorOp, TextureOpSelectArg1);
    // No stage reads the specular colour here, so the sum can only come from the addition after
    // the cascade. It equals the sum made by stage 1 in the test before.
    SetState(RenderState::SpecularEnable, 1);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0xA08060));
}

TEST_F(GlCombinerFixture, AWhiteTextureModulatedByAHalfAlphaFactorBlendsToHalfRed)
{
    BindTexel(0, kWhite);
    // White times the factor leaves the factor itself, opaque red with alpha 0x80. Blended over
    // black, red becomes 255 × 128 / 255 = 0x80 and the destination adds nothing. Both colour and
    // alpha must be modulated, as the white texel's own alpha of 0xFF would give full red.
    SetState(RenderState::TextureFactor, 0x80FF0000);
    SetStage(0, TextureStageState::ColorOp, TextureOpModulate);
    SetStage(0, TextureStageState::ColorArg1, TextureArgTexture);
    SetStage(0, TextureStageState::ColorArg2, TextureArgTFactor);
    SetStage(0, TextureStageState::AlphaOp, TextureOpModulate);
    SetStage(0, TextureStageState::AlphaArg1, TextureArgTexture);
    SetStage(0, TextureStageState::AlphaArg2, TextureArgTFactor);
    SetState(RenderState::AlphaBlendEnable, 1);
    SetState(RenderState::SrcBlend, BlendSrcAlpha);
    SetState(RenderState::DestBlend, BlendInvSrcAlpha);
    DrawStages();
    EXPECT_TRUE(RgbNear(Centre(), 0x800000));
}

} // namespace

/*
 * Checks the fixed-function lighting sum: directional, point and spot lights, ambient and emissive
 * terms, specular highlights, material sources and the handling of normals. SetUp turns lighting
 * on with a white diffuse material; a test then adds lights with UseLight, draws a square and
 * reads the centre pixel. Light is worked out at the corners and interpolated, so expected values
 * come from a corner's distance and angle, not the centre's. The corners are symmetric about the
 * axis, which makes the whole square one shade.
 */
#include "GlFixedFunctionFixture.h"

#include <numbers>

namespace
{
using namespace platform::gpu;

constexpr ColorValue kWhiteValue{1.0f, 1.0f, 1.0f, 1.0f};

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Lighting on, a white diffuse material and nothing else lit. The squares face the viewer, who looks
// along +z from the origin.
class GlLightingFixture : public GlFixedFunctionFixture
{
protected:
    void SetUp() override
    {
        GlFixedFunctionFixture::SetUp();
        SetState(RenderState::Lighting, 1);
        // Lights multiply the material's colour, so with white the pixel shows the light's own
        // strength × 255.
        SetMaterial({.diffuse = kWhiteValue});
    }

    void SetMaterial(const Material& material) { ASSERT_EQ(Device().SetMaterial(material), Result::Ok); }

    // Setting a light and enabling it are separate device calls, and a light adds to the sum only
    // after both. Lights at other indices stay as they are.
    void UseLight(uint32_t index, const Light& light)
    {
        ASSERT_EQ(Device().SetLight(index, light), Result::Ok);
        ASSERT_EQ(Device().LightEnable(index, true), Result::Ok);
    }

    // Leaves the direction to the default of Light, which the tests need to run along +z: a normal
    // of (0, 0, -1) then takes the full diffuse value.
    static Light Directional(float diffuse)
    {
        return {.type = LightDirectional, .diffuse = {diffuse, diffuse, diffuse, 1.0f}};
    }

    // A light one unit before the eye on the axis, shining along +z: the corners of the square at
    // z = 0.5 lie 2.06 away, 43.3° off the axis, and their normals take 0.728 of the light.
    static Light OnTheAxis(LightType type)
    {
        return {.type = type,
                .diffuse = kWhiteValue,
                .position = {0.0f, 0.0f, -1.0f},
                .range = 10.0f,
                .attenuation0 = 1.0f};
    }

    // One channel is enough where light and material are equal in red, green and blue.
    static uint8_t Grey(Color color) { return GreenOf(color); }
};

TEST_F(GlLightingFixture, ADirectionalLightOnAFacingNormalGivesItsDiffuseColour)
{
    UseLight(0, Directional(0.863f));
    DrawSquare({}, kWithNormal);
    EXPECT_TRUE(RgbNear(Centre(), 0xDCDCDC)) << "0.863 of 255";
}

TEST_F(GlLightingFixture, ANormalFacingAwayGetsNoDiffuseLight)
{
    UseLight(0, Directional(1.0f));
    DrawSquare({.nz = 1.0f}, kWithNormal);
    EXPECT_EQ(Centre(), kBlack);
}

TEST_F(GlLightingFixture, ADisabledLightAddsNothing)
{
    UseLight(0, Directional(1.0f));
    ASSERT_EQ(Device().LightEnable(0, false), Result::Ok);
    DrawSquare({}, kWithNormal);
    EXPECT_EQ(Centre(), kBlack);
}

TEST_F(GlLightingFixture, LightsAddUp)
{
    UseLight(0, Directional(0.25f));
    // The gap between indices 0 and 5 shows that enabled lights need not be consecutive. The sum
    // is 0.75 × 255 = 191, 0xBF.
    UseLight(5, Directional(0.5f));
    DrawSquare({}, kWithNormal);
    EXPECT_TRUE(RgbNear(Centre(), 0xBFBFBF));
}

struct PointLightCase
{
    const char* name;
    float range;
    float attenuation0, attenuation1, attenuation2;
    uint8_t expected;
};

void PrintTo(const PointLightCase& light, std::ostream* out)
{
    *out << light.name;
}

class GlPointLightTest : public GlLightingFixture, public ::testing::WithParamInterface<PointLightCase>
{
};

// The expected value is 255 × 0.728 / (a0 + a1 × d + a2 × d²) with d = 2.06, and 0 once d exceeds
// the range. Lighting worked out at the centre pixel would give 255 for the constant case, since
// the centre lies straight ahead of the light.
TEST_P(GlPointLightTest, FadesWithDistanceAndEndsAtItsRange)
{
    const PointLightCase& test = GetParam();
    Light light = OnTheAxis(LightPoint);
    light.range = test.range;
    light.attenuation0 = test.attenuation0;
    light.attenuation1 = test.attenuation1;
    light.attenuation2 = test.attenuation2;
    UseLight(0, light);
    DrawSquare({}, kWithNormal);
    EXPECT_NEAR(Grey(Centre()), test.expected, 1);
}

// Constant gives 255 × 0.728 = 186, linear 186 / 2.06 = 90 and quadratic 186 / 4.25 = 44. The
// ranges 2.1 and 2.0 lie on either side of the corners' distance of 2.06. With three zero factors
// the divisor is 0, and the light is expected undimmed.
INSTANTIATE_TEST_SUITE_P(Attenuations, GlPointLightTest,
                         ::testing::Values(PointLightCase{"Constant", 10.0f, 1.0f, 0.0f, 0.0f, 186},
                                           PointLightCase{"Linear", 10.0f, 0.0f, 1.0f, 0.0f, 90},
                                           PointLightCase{"Quadratic", 10.0f, 0.0f, 0.0f, 1.0f, 44},
                                           PointLightCase{"JustWithinRange", 2.1f, 1.0f, 0.0f, 0.0f, 186},
                                           PointLightCase{"BeyondItsRange", 2.0f, 1.0f, 0.0f, 0.0f, 0},
                                           PointLightCase{"AttenuationOfNothingLeavesTheLightWhole", 10.0f,
                                                          0.0f, 0.0f, 0.0f, 186}),
                         [](const ::testing::TestParamInfo<PointLightCase>& info)
                         { return info.param.name; });

TEST_F(GlLightingFixture, APointLightIsPlacedInTheWorld)
{
    // The world moves the square right and the view moves everything back: on the axis of the view,
    // the light at x = 1 in the world lights it as OnTheAxis does.
    Matrix right = Matrix::Identity();
    right.At(3, 0) = 1.0f;
    Matrix left = Matrix::Identity();
    left.At(3, 0) = -1.0f;
    ASSERT_EQ(Device().SetTransform(TransformState::World, right), Result::Ok);
    ASSERT_EQ(Device().SetTransform(TransformState::View, left), Result::Ok);
    Light light = OnTheAxis(LightPoint);
    // The view takes this x back to 0, above the square's middle. A light left in view space at x
    // = 1 would be nearer to two corners than to the others, and the shade would no longer be 186.
    light.position.x = 1.0f;
    UseLight(0, light);
    DrawSquare({}, kWithNormal);
    EXPECT_NEAR(Grey(Centre()), 186, 1);
}

struct SpotLightCase
{
    const char* name;
    float innerDegrees, outerDegrees, falloff;
    uint8_t expected;
};

void PrintTo(const SpotLightCase& light, std::ostream* out)
{
    *out << light.name;
}

class GlSpotLightTest : public GlLightingFixture, public ::testing::WithParamInterface<SpotLightCase>
{
};

// Between the cones the light is scaled by ((cos a - cos(phi / 2)) / (cos(theta / 2) - cos(phi /
// 2)))^falloff, with a the angle off the axis. For 60° and 120° that is (0.728 - 0.5) / (0.866 -
// 0.5) = 0.62, so 186 becomes 115, and with falloff 2 it becomes 72.
TEST_P(GlSpotLightTest, LightsFullyInsideTheInnerConeAndNotOutsideTheOuter)
{
    const SpotLightCase& test = GetParam();
    Light light = OnTheAxis(LightSpot);
    light.theta = Radians(test.innerDegrees);
    light.phi = Radians(test.outerDegrees);
    light.falloff = test.falloff;
    UseLight(0, light);
    DrawSquare({}, kWithNormal);
    EXPECT_NEAR(Grey(Centre()), test.expected, 1);
}

// The corners lie 43.3° off the axis; the cone angles are whole angles, twice the half-angles.
INSTANTIATE_TEST_SUITE_P(Cones, GlSpotLightTest,
                         ::testing::Values(SpotLightCase{"InsideTheInnerCone", 100.0f, 120.0f, 1.0f, 186},
                                           SpotLightCase{"OutsideTheOuterCone", 40.0f, 60.0f, 1.0f, 0},
                                           SpotLightCase{"BetweenTheCones", 60.0f, 120.0f, 1.0f, 115},
                                           SpotLightCase{"BetweenTheConesWithFalloff2", 60.0f, 120.0f, 2.0f,
                                                         72}),
                         [](const ::testing::TestParamInfo<SpotLightCase>& info) { return info.param.name; });

TEST_F(GlLightingFixture, AmbientAndEmissiveLightWithoutNormals)
{
    SetState(RenderState::Ambient, 0xFF404040);
    // Replaces the whole material from SetUp, so the white diffuse part has to be given again. It
    // shows that the light's diffuse part is dropped for want of a normal, not for want of a
    // material colour.
    SetMaterial(
        {.diffuse = kWhiteValue, .ambient = {1.0f, 0.5f, 0.0f, 1.0f}, .emissive = {0.0f, 0.0f, 0.25f, 1.0f}});
    Light light = Directional(1.0f);
    light.ambient = {0.25f, 0.25f, 0.25f, 1.0f};
    UseLight(0, light);
    DrawSquare({}, kPositionOnly);
    // Ambient (0.25 + 0.25) × the material's ambient, plus the emissive blue; no normal, no diffuse.
    EXPECT_TRUE(RgbNear(Centre(), 0x80403F));
}

TEST_F(GlLightingFixture, TheDiffuseAlphaIsTheMaterials)
{
    SetMaterial({.diffuse = {1.0f, 1.0f, 1.0f, 0.5f}});
    // Routes the lit diffuse alpha to the blender. The light's alpha is 1 and the material's 0.5,
    // so only the material's gives half white over black, 0x80.
    SetStage(0, TextureStageState::AlphaArg1, TextureArgDiffuse);
    SetState(RenderState::AlphaBlendEnable, 1);
    SetState(RenderState::SrcBlend, BlendSrcAlpha);
    SetState(RenderState::DestBlend, BlendInvSrcAlpha);
    UseLight(0, Directional(1.0f));
    DrawSquare({}, kWithNormal);
    EXPECT_TRUE(RgbNear(Centre(), 0x808080));
}

struct MaterialSourceCase
{
    const char* name;
    bool colorVertex;
    // Which colour stands in for the material's diffuse: the vertex's first colour, its second, or
    // the material itself.
    uint32_t diffuseSource;
    uint32_t parts;
    Color expected; // lit fully by a white light; the material is white, the vertex colour green
};

void PrintTo(const MaterialSourceCase& source, std::ostream* out)
{
    *out << source.name;
}

class GlMaterialSourceTest : public GlLightingFixture,
                             public ::testing::WithParamInterface<MaterialSourceCase>
{
};

TEST_P(GlMaterialSourceTest, TakesTheDiffuseColourFromItsSource)
{
    const MaterialSourceCase& test = GetParam();
    SetState(RenderState::ColorVertex, test.colorVertex ? 1 : 0);
    SetState(RenderState::DiffuseMaterialSource, test.diffuseSource);
    UseLight(0, Directional(1.0f));
    // The vertex data holds green and blue in each case; `parts` decides which of them the
    // declaration names. In the fallback case blue lies in memory undeclared, and white must come
    // out.
    DrawSquare({.diffuse = kGreen, .specular = kBlue}, test.parts);
    EXPECT_TRUE(RgbNear(Centre(), test.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, GlMaterialSourceTest,
    ::testing::Values(
        MaterialSourceCase{"Colour1", true, MaterialSourceColor1, kWithNormal | kWithDiffuse, kGreen},
        MaterialSourceCase{"Colour2", true, MaterialSourceColor2, kWithNormal | kWithDiffuse | kWithSpecular,
                           kBlue},
        MaterialSourceCase{"Material", true, MaterialSourceMaterial, kWithNormal | kWithDiffuse, kWhite},
        MaterialSourceCase{"VertexColoursOff", false, MaterialSourceColor1, kWithNormal | kWithDiffuse,
                           kWhite},
        MaterialSourceCase{"AVertexWithoutTheColourFallsBackOnTheMaterial", true, MaterialSourceColor2,
                           kWithNormal | kWithDiffuse, kWhite}),
    [](const ::testing::TestParamInfo<MaterialSourceCase>& info) { return info.param.name; });

TEST_F(GlLightingFixture, SpecularHighlightsFollowTheHalfVectorWhenEnabled)
{
    SetMaterial({.specular = kWhiteValue, .power = 4.0f});
    // No diffuse light, so what reaches the screen after the switch is the highlight alone.
    Light light = Directional(0.0f);
    light.specular = kWhiteValue;
    UseLight(0, light);
    DrawSquare({}, kWithNormal);
    EXPECT_EQ(Centre(), kBlack) << "no specular light while it is off";

    // At a corner the half vector between the directions to the eye and to the light makes a
    // cosine of 0.816 with the normal. Raised to the power 4 that is 0.444, and × 255 it is 113.
    SetState(RenderState::SpecularEnable, 1);
    DrawSquare({}, kWithNormal);
    // From a corner of the square, the eye and the light are 35.3° apart from the normal's half vector.
    EXPECT_NEAR(Grey(Centre()), 113, 1);
}

TEST_F(GlLightingFixture, NormalsKeepTheirLengthUnlessNormalized)
{
    // Weak enough that a normal of length 2 doubles it to 0.8, 204, without reaching the limit of
    // 255. Normalized, the same normal gives 0.4, 102.
    UseLight(0, Directional(0.4f));
    DrawSquare({.nz = -2.0f}, kWithNormal);
    EXPECT_NEAR(Grey(Centre()), 204, 1);

    SetState(RenderState::NormalizeNormals, 1);
    DrawSquare({.nz = -2.0f}, kWithNormal);
    EXPECT_NEAR(Grey(Centre()), 102, 1);
}

TEST_F(GlLightingFixture, NormalsFollowTheWorldAndViewTransforms)
{
    // Turned half a turn about y, the square's back faces the viewer; its normal turns with it.
    Matrix halfTurn = Matrix::Identity();
    halfTurn.At(0, 0) = -1.0f;
    halfTurn.At(2, 2) = -1.0f;
    // The turn maps z to 1 - z, so the square at 0.5 stays where it is and its normal of +z
    // becomes -z, towards the light.
    halfTurn.At(3, 2) = 1.0f;
    ASSERT_EQ(Device().SetTransform(TransformState::World, halfTurn), Result::Ok);
    // The half turn reverses the winding on screen, and default culling would drop the square.
    SetState(RenderState::CullMode, CullNone);
    UseLight(0, Directional(1.0f));
    DrawSquare({.nz = 1.0f}, kWithNormal);
    EXPECT_EQ(Centre(), kWhite);

    // Lights are placed in the world: a view from the other side sees the same lit face.
    ASSERT_EQ(Device().SetTransform(TransformState::View, halfTurn), Result::Ok);
    // The first draw left the centre white; without clearing, a second square that came out
    // missing would go unnoticed.
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    DrawSquare({.nz = 1.0f}, kWithNormal);
    EXPECT_EQ(Centre(), kWhite);
}

TEST_F(GlLightingFixture, WithLightingOffTheVertexColourPassesOrWhite)
{
    SetState(RenderState::Lighting, 0);
    DrawSquare({.diffuse = kGreen}, kWithNormal | kWithDiffuse);
    EXPECT_EQ(Centre(), kGreen);
    // The vertex's diffuse colour is not declared this time, so white is the pipeline's default
    // and has to cover the green of the first draw.
    DrawSquare({}, kWithNormal);
    EXPECT_EQ(Centre(), kWhite);
}

TEST_F(GlLightingFixture, VerticesAlreadyOnTheScreenAreNotLit)
{
    UseLight(0, Directional(0.5f));
    const float size = static_cast<float>(kSize);
    const ScreenVertex strip[] = {{0.0f, 0.0f, 0.5f, 1.0f, kGreen},
                                  {size, 0.0f, 0.5f, 1.0f, kGreen},
                                  {0.0f, size, 0.5f, 1.0f, kGreen},
                                  {size, size, 0.5f, 1.0f, kGreen}};
    // The 1.0 after z is the reciprocal of w that marks positions already transformed. Had the
    // light applied, green could be at most half as bright.
    Draw(PrimitiveType::TriangleStrip, strip);
    EXPECT_EQ(Centre(), kGreen);
}

} // namespace

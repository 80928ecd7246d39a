/*
 * Checks how the engine's render state setters turn their values into device states, and when they
 * stay silent. A setter's effect is read in three places: the list of recorded calls, the state
 * the device holds, and the engine's own record of what was set last. Most setters compare with
 * that record and drop a repeated value, whereas clip planes, lights and material colours go out
 * each time and address modes are compared with the device itself. Tables of setters put many of
 * them through the same check, one after another on a single graphics object.
 */
#include "DeviceStateFixture.h"

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;
using platform::gpu::RenderState;
using platform::gpu::SamplerState;
using platform::gpu::TextureStageState;

class GraphicsStatesTest : public DeviceStateFixture
{
protected:
    // Reads a stage state by its plain number instead of by its enumerator, so a table can name
    // the device's own numbering and check it independently.
    uint32_t StageState(const uint32_t stage, const uint32_t state)
    {
        return DeviceState().stageStates[stage][state];
    }
};

// An engine argument code with the device values it must become. Colour and alpha have columns of
// their own because the same code can give different results for them.
struct SArgumentCase
{
    int32_t code;
    uint32_t colorArgument;
    uint32_t alphaArgument;
};

// Sources: diffuse 0, current 1, texture 2, texture factor 3, constant 6; complement 0x10, replicate 0x20.
const SArgumentCase kArgumentCases[] = {
    {64, 0x02, 0x02}, {65, 0x12, 0x12}, {66, 0x22, 0x02}, {67, 0x32, 0x12}, {48, 0x00, 0x00},
    {50, 0x20, 0x00}, {51, 0x30, 0x10}, {32, 0x01, 0x01}, {34, 0x21, 0x01}, {35, 0x31, 0x11},
    {16, 0x06, 0x06}, {17, 0x16, 0x16}, {19, 0x36, 0x16}, {80, 0x03, 0x03}, {81, 0x13, 0x13},
    {68, 0x03, 0x03}, {63, 0x33, 0x13}, {15, 0x33, 0x13}, {0, 0x03, 0x03},  {-1, 0x33, 0x13},
};

// The two lowest bits of a code are modifiers: bit 0 adds the complement, bit 1 the replicate, and
// the latter for colour alone. Code 67 is texture with both bits set: 2 + 0x10 + 0x20 = 0x32 for
// colour, but 2 + 0x10 = 0x12 for alpha. Codes of no known source, such as 15, 63 or -1, fall back
// to the texture factor and still keep their modifiers: 3 + 0x30 = 0x33.
TEST_F(GraphicsStatesTest, ArgumentCodesBecomeDeviceSourcesWithTheirModifiers)
{
    for (const SArgumentCase& argument : kArgumentCases)
    {
        // Another code first, so that the case's code is a change the device hears of.
        Graphics().SetTextureColorArg0(0, argument.code + 1000);
        Graphics().SetTextureAlphaArg0(0, argument.code + 1000);
        Graphics().SetTextureColorArg0(0, argument.code);
        Graphics().SetTextureAlphaArg0(0, argument.code);
        EXPECT_EQ(DeviceState().Get(0, TextureStageState::ColorArg1), argument.colorArgument)
            << "code " << argument.code;
        EXPECT_EQ(DeviceState().Get(0, TextureStageState::AlphaArg1), argument.alphaArgument)
            << "code " << argument.code;
        // The record keeps the engine's code as given, not the translated device value. A repeated
        // setter can thus be compared before any translation.
        EXPECT_EQ(Record().m_Stages[0].m_ColorArgs[0], argument.code);
        EXPECT_EQ(Record().m_Stages[0].m_AlphaArgs[0], argument.code);
    }
}

struct SArgumentSlotCase
{
    const char* setter;
    // A pointer to a member function fits here, because std::function passes the first argument as
    // the object to call it on.
    std::function<void(CDXGraphics&, int32_t stage, int32_t code)> set;
    // The device's number of the stage state that the setter must write.
    uint32_t stageState;
};

TEST_F(GraphicsStatesTest, EngineArgumentsZeroOneTwoAreTheDevicesFirstSecondAndThirdInputs)
{
    // The engine counts its arguments from 0, and its argument 0 is the device's ColorArg1 or
    // AlphaArg1. The third inputs have the numbers 26 and 27, far from the 2, 3, 5 and 6 of the
    // others, so the target cannot be found by adding the engine's index.
    const std::vector<SArgumentSlotCase> cases = {
        {"SetTextureColorArg0", &CDXGraphics::SetTextureColorArg0, 2},
        {"SetTextureColorArg1", &CDXGraphics::SetTextureColorArg1, 3},
        {"SetTextureColorArg2", &CDXGraphics::SetTextureColorArg2, 26},
        {"SetTextureAlphaArg0", &CDXGraphics::SetTextureAlphaArg0, 5},
        {"SetTextureAlphaArg1", &CDXGraphics::SetTextureAlphaArg1, 6},
        {"SetTextureAlphaArg2", &CDXGraphics::SetTextureAlphaArg2, 27},
    };
    for (const SArgumentSlotCase& slot : cases)
    {
        Device().ClearCalls();
        // The constant has no modifier bits, so the same plain value is expected for the colour
        // and the alpha slots. Stage 3 shows that the stage number is passed on too.
        slot.set(Graphics(), 3, TextureArgument::kConstant);
        ASSERT_EQ(Calls().size(), 1u) << slot.setter;
        EXPECT_EQ(Calls()[0].function, "SetTextureStageState") << slot.setter;
        EXPECT_EQ(StageState(3, slot.stageState), uint32_t{platform::gpu::TextureArgConstant}) << slot.setter;
    }
}

TEST_F(GraphicsStatesTest, AScissorRectangleIsClampedToTheBackBufferAndComparedAsClamped)
{
    // Sticks out on all four sides, so each edge has to be clamped: the left and top ones to 0,
    // the right and bottom ones to the back buffer's size.
    const platform::gpu::Rect tooLarge{-10, -20, kWidth + 100, kHeight + 50};
    const platform::gpu::Rect clamped{0, 0, kWidth, kHeight};
    Graphics().SetScissorRect(tooLarge);
    EXPECT_EQ(DeviceState().scissorRect, clamped);
    EXPECT_EQ(Record().m_ScissorRect, clamped);

    // The record holds the clamped rectangle, and the one asked for differs from it, so the same
    // oversized request goes out a second time. A rectangle that fits is stored as given, and its
    // repeat is dropped, as the calls below show.
    Graphics().SetScissorRect(tooLarge);
    EXPECT_EQ(CountCalls("SetScissorRect"), 2u);

    const platform::gpu::Rect inside{10, 20, 30, 40};
    Graphics().SetScissorRect(inside);
    Graphics().SetScissorRect(inside);
    EXPECT_EQ(CountCalls("SetScissorRect"), 3u);
    EXPECT_EQ(DeviceState().scissorRect, inside);
}

TEST_F(GraphicsStatesTest, MaterialSourceNoneSwitchesVertexColoursOffAndLeavesTheDeviceSource)
{
    // The test needs the starting source 2, which is vertex colour 1. From there a 0 is a change,
    // and the device source has a known value that must survive.
    ASSERT_EQ(Record().m_DiffuseSource, 2);
    Graphics().SetDiffuseMaterialSource(0);
    // One call means that the switch for vertex colours was written and the source was left alone.
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(DeviceState().Get(RenderState::ColorVertex), 0u);
    EXPECT_EQ(DeviceState().Get(RenderState::DiffuseMaterialSource),
              uint32_t{platform::gpu::MaterialSourceColor1});
    EXPECT_EQ(Record().m_DiffuseSource, 0);

    Device().ClearCalls();
    Graphics().SetDiffuseMaterialSource(2);
    // Two calls: the switch goes back on and the source is sent. The source is sent although the
    // device still holds that very value, because the comparison is with the record, where 0 was
    // stored.
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(DeviceState().Get(RenderState::ColorVertex), 1u);
    EXPECT_EQ(DeviceState().Get(RenderState::DiffuseMaterialSource),
              uint32_t{platform::gpu::MaterialSourceColor1});
}

TEST_F(GraphicsStatesTest, MaterialSourcesOneToThreeAreMaterialColourOneAndColourTwo)
{
    // Engine sources 1 to 3 pick the entry at source - 1; source 0 is missing here because it has
    // no device source of its own.
    const uint32_t expected[] = {platform::gpu::MaterialSourceMaterial, platform::gpu::MaterialSourceColor1,
                                 platform::gpu::MaterialSourceColor2};
    for (int32_t source = 1; source <= 3; ++source)
    {
        Graphics().SetAmbientMaterialSource(source);
        Graphics().SetEmissiveMaterialSource(source);
        EXPECT_EQ(DeviceState().Get(RenderState::AmbientMaterialSource), expected[source - 1]);
        EXPECT_EQ(DeviceState().Get(RenderState::EmissiveMaterialSource), expected[source - 1]);
    }
}

// The vertex-colour switch that a source of 0 turns off is part of the record, so turning it back on by its
// own setter reaches the device.
TEST_F(GraphicsStatesTest, VertexColoursTurnedOffByASourceCanBeTurnedOnAgain)
{
    // Turning the switch off through a source must be noted in the record as well. Otherwise the
    // record would still say true, and SetVertexColorEnable(true) would be dropped as a repeat.
    Graphics().SetDiffuseMaterialSource(0);
    ASSERT_EQ(DeviceState().Get(RenderState::ColorVertex), 0u);
    Graphics().SetVertexColorEnable(true);
    EXPECT_EQ(DeviceState().Get(RenderState::ColorVertex), 1u);
}

TEST_F(GraphicsStatesTest, MaterialSourcesOutsideTheEngineRangeAreIgnored)
{
    // Valid sources are 0 to 3, so -1 and 4 lie right beside the range. An ignored value must not
    // change the record either, or a later valid call could be compared with something that was
    // never sent.
    for (const int32_t source : {-1, 4, 1000})
    {
        Graphics().SetDiffuseMaterialSource(source);
        EXPECT_EQ(Record().m_DiffuseSource, 2) << source;
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GraphicsStatesTest, ColourWriteTrueAfterFalseWritesAllFourChannels)
{
    // Writing is switched off first so that true is a real change. The device wants one bit per
    // channel, hence 0xF for all four and not the 1 of a plain true.
    Graphics().SetColorWriteEnable(false);
    EXPECT_EQ(DeviceState().Get(RenderState::ColorWriteEnable), 0u);
    Graphics().SetColorWriteEnable(true);
    EXPECT_EQ(DeviceState().Get(RenderState::ColorWriteEnable), 0xFu);
}

TEST_F(GraphicsStatesTest, ClipPlaneEnablesReachTheDeviceAsOneMask)
{
    // Plane n is bit n of a single state. The mask grows from 1 to 1 + 8 = 9, then to 9 + 32 = 41,
    // and falls back to 9 when plane 5 is switched off. The whole mask changes with each call,
    // which makes four device calls.
    Graphics().SetClipPlaneEnable(0, true);
    Graphics().SetClipPlaneEnable(3, true);
    Graphics().SetClipPlaneEnable(5, true);
    Graphics().SetClipPlaneEnable(5, false);
    EXPECT_EQ(DeviceState().Get(RenderState::ClipPlaneEnable), 0b1001u);
    EXPECT_EQ(CountCalls("SetRenderState"), 4u);
}

TEST_F(GraphicsStatesTest, FloatStatesCarryTheFloatsBits)
{
    // Render states are 32-bit integers, so a float travels as its bit pattern and not as a
    // converted number: 0.25 cast to an integer would arrive as 0. Exact comparison is right,
    // since no bit may change.
    Graphics().SetFogEnd(0.25f);
    Graphics().SetPointSizeMax(-3.5f);
    EXPECT_EQ(DeviceState().GetFloat(RenderState::FogEnd), 0.25f);
    EXPECT_EQ(DeviceState().GetFloat(RenderState::PointSizeMax), -3.5f);
}

struct SFloatSetterCase
{
    const char* setter;
    // All the setters in this table share one signature, so a plain member pointer is enough here.
    void (CDXGraphics::*set)(float);
    RenderState state;
};

struct SFloatRepeatCase
{
    const char* name;
    float first;
    float second;
    // Whether the second value must cause a device call when it follows the first.
    bool secondSent;
};

// The record compares floats as the device holds them, by their bits: a -0 after a 0 reaches the device,
// and a NaN repeated with the same bits is filtered like any other repeated value.
TEST_F(GraphicsStatesTest, FloatSettersFilterByTheFloatsBits)
{
    const std::vector<SFloatSetterCase> setters = {
        {"SetFogStart", &CDXGraphics::SetFogStart, RenderState::FogStart},
        {"SetFogEnd", &CDXGraphics::SetFogEnd, RenderState::FogEnd},
        {"SetFogDensity", &CDXGraphics::SetFogDensity, RenderState::FogDensity},
        {"SetPointSize", &CDXGraphics::SetPointSize, RenderState::PointSize},
        {"SetPointSizeMin", &CDXGraphics::SetPointSizeMin, RenderState::PointSizeMin},
        {"SetPointSizeMax", &CDXGraphics::SetPointSizeMax, RenderState::PointSizeMax},
    };
    const float quietNaN = std::numeric_limits<float>::quiet_NaN();
    // Flipping on the lowest bit of the mantissa leaves the value a NaN but gives it another bit
    // pattern.
    const float otherNaN = std::bit_cast<float>(platform::gpu::FloatBits(quietNaN) | 1u);
    // These pairs separate a comparison of bits from operator==, which would call 0 and -0 equal
    // and so drop the second, and would call a NaN unequal to itself and so send it again and
    // again.
    const std::vector<SFloatRepeatCase> repeats = {
        {"-0 after 0", 0.0f, -0.0f, true},         {"0 after -0", -0.0f, 0.0f, true},
        {"-0 twice", -0.0f, -0.0f, false},         {"NaN twice", quietNaN, quietNaN, false},
        {"another NaN", quietNaN, otherNaN, true}, {"2.5 twice", 2.5f, 2.5f, false},
    };
    for (const SFloatSetterCase& setter : setters)
    {
        // The 7 differs from all the first values, so the first value is a change whichever pair
        // ran before. Without it the record could still hold a value from the previous round.
        for (const SFloatRepeatCase& repeat : repeats)
        {
            (Graphics().*setter.set)(7.0f);
            (Graphics().*setter.set)(repeat.first);
            // From here on the list can hold the call for the second value alone.
            Device().ClearCalls();
            (Graphics().*setter.set)(repeat.second);
            EXPECT_EQ(CountCalls("SetRenderState"), repeat.secondSent ? 1u : 0u)
                << setter.setter << ", " << repeat.name;
            // Whether the second value was sent or dropped, the device must end up with exactly
            // its bits. For a dropped value this proves that the device already held them.
            EXPECT_EQ(DeviceState().Get(setter.state), platform::gpu::FloatBits(repeat.second))
                << setter.setter << ", " << repeat.name;
        }
    }
}

TEST_F(GraphicsStatesTest, AlphaReferenceAndBlendConstantReachTheirStates)
{
    // Neither value is translated on its way: the reference arrives as a plain integer and the
    // blend constant as the same packed colour.
    Graphics().SetAlphaReference(200);
    Graphics().SetBlendConstant(0x80402010);
    EXPECT_EQ(DeviceState().Get(RenderState::AlphaRef), 200u);
    EXPECT_EQ(DeviceState().Get(RenderState::BlendFactor), 0x80402010u);
}

TEST_F(GraphicsStatesTest, ATextureIsSetAsItsDeviceTextureAndNullUnsetsIt)
{
    const Held<ITexture> texture = MakeTexture();
    ASSERT_NE(texture, nullptr);
    // Device and record hold different pointers: the device gets the texture's handle, while the
    // record keeps the engine's texture and compares with that.
    Graphics().SetTexture(2, texture.Get());
    EXPECT_EQ(DeviceState().textures[2], texture->GetHandle());
    EXPECT_EQ(Record().m_Stages[2].m_Texture, texture.Get());
    // This repeat must be dropped, which leaves two device calls for the three made here: one to
    // set the texture and one to unset it.
    Graphics().SetTexture(2, texture.Get());
    Graphics().SetTexture(2, nullptr);
    EXPECT_EQ(DeviceState().textures[2], nullptr);
    EXPECT_EQ(CountCalls("SetTexture"), 2u);
}

TEST_F(GraphicsStatesTest, SetLightAndSetMaterialColorHandBackTheStoredCopies)
{
    CLight light;
    light.m_Record.range = 42.0f;
    const CLight& storedLight = Graphics().SetLight(4, light);
    // Compares addresses: the returned reference must lead into the record itself, so the caller
    // sees the stored light and not a temporary copy.
    EXPECT_EQ(&storedLight, &Record().m_Lights[4]);
    EXPECT_EQ(storedLight.m_Record, light.m_Record);
    EXPECT_EQ(DeviceState().lights[4], light.m_Record);

    CMaterialColor colors;
    // One changed field is enough to tell this material from a default one when it is looked for
    // on the device.
    colors.m_Record.power = 7.0f;
    const CMaterialColor& storedColors = Graphics().SetMaterialColor(colors);
    EXPECT_EQ(&storedColors, &Record().m_MaterialColor);
    EXPECT_EQ(DeviceState().material, colors.m_Record);
}

// A setter with its arguments already bound, so that setters of quite different signatures can be
// called in the same way. The name is used in failure messages.
struct SSetterCase
{
    const char* setter;
    std::function<void(CDXGraphics&)> set;
};

// Each sets a value other than the record's default.
const std::vector<SSetterCase>& ComparingSetters()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An entry whose value equals the one already recorded would be dropped on its first
    // call and fail the test. The entries run in this order on one object, and a material source
    // may also write the vertex-colour switch, so a moved entry can meet another state.
    static const std::vector<SSetterCase> setters = {
        {"SetFillMode", [](CDXGraphics& g) { g.SetFillMode(2); }},
        {"SetShadeMode", [](CDXGraphics& g) { g.SetShadeMode(1); }},
        {"SetCullMode", [](CDXGraphics& g) { g.SetCullMode(1); }},
        {"SetClippingEnable", [](CDXGraphics& g) { g.SetClippingEnable(true); }},
        {"SetClipPlaneEnable", [](CDXGraphics& g) { g.SetClipPlaneEnable(2, true); }},
        {"SetScissorTestEnable", [](CDXGraphics& g) { g.SetScissorTestEnable(true); }},
        {"SetScissorRect",
         [](CDXGraphics& g) {
             // The rectangle lies inside the back buffer, so clamping leaves it as it is and the
             // repeat equals the record. An oversized one would be sent twice.
             g.SetScissorRect({1, 2, 3, 4});
         }},
        {"SetLightingEnable", [](CDXGraphics& g) { g.SetLightingEnable(true); }},
        {"SetAmbientLight", [](CDXGraphics& g) { g.SetAmbientLight(0xFF102030); }},
        {"SetLightEnable", [](CDXGraphics& g) { g.SetLightEnable(7, true); }},
        {"SetVertexColorEnable", [](CDXGraphics& g) { g.SetVertexColorEnable(false); }},
        {"SetAmbientMaterialSource", [](CDXGraphics& g) { g.SetAmbientMaterialSource(3); }},
        {"SetDiffuseMaterialSource", [](CDXGraphics& g) { g.SetDiffuseMaterialSource(0); }},
        {"SetEmissiveMaterialSource", [](CDXGraphics& g) { g.SetEmissiveMaterialSource(2); }},
        {"SetSpecularMaterialSource", [](CDXGraphics& g) { g.SetSpecularMaterialSource(1); }},
        {"SetSpecularEnable", [](CDXGraphics& g) { g.SetSpecularEnable(true); }},
        {"SetTextureColorOp", [](CDXGraphics& g) { g.SetTextureColorOp(5, 7); }},
        {"SetTextureColorArg1", [](CDXGraphics& g) { g.SetTextureColorArg1(1, 80); }},
        {"SetTextureAlphaMode", [](CDXGraphics& g) { g.SetTextureAlphaMode(6, 4); }},
        {"SetTextureAlphaArg2", [](CDXGraphics& g) { g.SetTextureAlphaArg2(7, 17); }},
        {"SetTextureConstant", [](CDXGraphics& g) { g.SetTextureConstant(0, 0x11223344); }},
        {"SetTextureBorderColor", [](CDXGraphics& g) { g.SetTextureBorderColor(1, 0xFF00FF00); }},
        {"SetTextureMinFilter", [](CDXGraphics& g) { g.SetTextureMinFilter(4, 3); }},
        {"SetTextureMagFilter", [](CDXGraphics& g) { g.SetTextureMagFilter(4, 3); }},
        {"SetTextureMipFilter", [](CDXGraphics& g) { g.SetTextureMipFilter(4, 2); }},
        {"SetDepthEnable", [](CDXGraphics& g) { g.SetDepthEnable(false); }},
        {"SetDepthWriteEnable", [](CDXGraphics& g) { g.SetDepthWriteEnable(false); }},
        {"SetDepthFunction", [](CDXGraphics& g) { g.SetDepthFunction(2); }},
        {"SetStencilEnable", [](CDXGraphics& g) { g.SetStencilEnable(true); }},
        {"SetStencilFail", [](CDXGraphics& g) { g.SetStencilFail(3); }},
        {"SetStencilZFail", [](CDXGraphics& g) { g.SetStencilZFail(4); }},
        {"SetStencilPass", [](CDXGraphics& g) { g.SetStencilPass(7); }},
        {"SetStencilReference", [](CDXGraphics& g) { g.SetStencilReference(9); }},
        {"SetStencilMask", [](CDXGraphics& g) { g.SetStencilMask(0xF0); }},
        {"SetStencilWriteMask", [](CDXGraphics& g) { g.SetStencilWriteMask(0x0F); }},
        {"SetStencilFunction", [](CDXGraphics& g) { g.SetStencilFunction(3); }},
        {"SetAlphaBlendEnable", [](CDXGraphics& g) { g.SetAlphaBlendEnable(true); }},
        {"SetAlphaTestEnable", [](CDXGraphics& g) { g.SetAlphaTestEnable(true); }},
        {"SetAlphaReference", [](CDXGraphics& g) { g.SetAlphaReference(128); }},
        {"SetAlphaFunction", [](CDXGraphics& g) { g.SetAlphaFunction(5); }},
        {"SetBlendOperation", [](CDXGraphics& g) { g.SetBlendOperation(2); }},
        {"SetSrcBlend", [](CDXGraphics& g) { g.SetSrcBlend(3); }},
        {"SetDestBlend", [](CDXGraphics& g) { g.SetDestBlend(4); }},
        {"SetTextureFactor", [](CDXGraphics& g) { g.SetTextureFactor(0x80808080); }},
        {"SetBlendConstant", [](CDXGraphics& g) { g.SetBlendConstant(0x12345678); }},
        {"SetColorWriteEnable", [](CDXGraphics& g) { g.SetColorWriteEnable(false); }},
        {"SetDitherEnable", [](CDXGraphics& g) { g.SetDitherEnable(true); }},
        {"SetFogEnable", [](CDXGraphics& g) { g.SetFogEnable(true); }},
        {"SetFogColor", [](CDXGraphics& g) { g.SetFogColor(0xFF0000FF); }},
        {"SetFogMode", [](CDXGraphics& g) { g.SetFogMode(3); }},
        {"SetFogStart", [](CDXGraphics& g) { g.SetFogStart(2.0f); }},
        {"SetFogEnd", [](CDXGraphics& g) { g.SetFogEnd(20.0f); }},
        {"SetFogDensity", [](CDXGraphics& g) { g.SetFogDensity(0.5f); }},
        {"SetPointSize", [](CDXGraphics& g) { g.SetPointSize(4.0f); }},
        {"SetPointSizeMin", [](CDXGraphics& g) { g.SetPointSizeMin(2.0f); }},
        {"SetPointSizeMax", [](CDXGraphics& g) { g.SetPointSizeMax(32.0f); }},
        {"SetAntiAliasLineEnable", [](CDXGraphics& g) { g.SetAntiAliasLineEnable(true); }},
    };
    return setters;
}

TEST_F(GraphicsStatesTest, ASetterRepeatedWithTheSameValueMakesNoDeviceCall)
{
    for (const SSetterCase& setter : ComparingSetters())
    {
        Device().ClearCalls();
        setter.set(Graphics());
        // Guards the check that follows: if the first call made no device call at all, the silence
        // of the second would prove nothing.
        EXPECT_FALSE(Calls().empty()) << setter.setter << " did not reach the device";
        // A setter may make several device calls for one value, so the list is emptied rather than
        // counted.
        Device().ClearCalls();
        setter.set(Graphics());
        EXPECT_TRUE(Calls().empty()) << setter.setter << " was sent again:\n" << Device().GetCallText();
    }
}

TEST_F(GraphicsStatesTest, ClipPlanesLightsAndMaterialColoursAlwaysReachTheDevice)
{
    // These setters do not compare with the record. The same values are given twice, and both
    // calls must go out.
    const std::vector<SSetterCase> setters = {
        {"SetClipPlane",
         [](CDXGraphics& g) {
             g.SetClipPlane(1, {0.0f, 1.0f, 0.0f, 2.0f});
         }},
        {"SetLight", [](CDXGraphics& g) { g.SetLight(2, CLight{}); }},
        {"SetMaterialColor", [](CDXGraphics& g) { g.SetMaterialColor(CMaterialColor{}); }},
    };
    for (const SSetterCase& setter : setters)
    {
        // Setting the same setter twice after this makes 2 the exact count: one would mean a
        // dropped repeat, and more would mean extra calls.
        Device().ClearCalls();
        setter.set(Graphics());
        setter.set(Graphics());
        EXPECT_EQ(Calls().size(), 2u) << setter.setter;
    }
}

// The record cannot tell: each mode is changed on the device behind it, while the record keeps wrap.
TEST_F(GraphicsStatesTest, AnAddressModeReachesTheDeviceOnlyWhenItHoldsAnother)
{
    // A local table type, as the address modes are the one group compared with the device instead
    // of with the record.
    struct SAddressCase
    {
        const char* setter;
        void (CDXGraphics::*set)(int32_t stage, int32_t mode);
        SamplerState state;
    };
    const SAddressCase cases[] = {
        {"SetTextureAddressU", &CDXGraphics::SetTextureAddressU, SamplerState::AddressU},
        {"SetTextureAddressV", &CDXGraphics::SetTextureAddressV, SamplerState::AddressV},
        {"SetTextureAddressW", &CDXGraphics::SetTextureAddressW, SamplerState::AddressW},
    };
    for (const SAddressCase& test : cases)
    {
        // The first call sets what record and device both hold already, so no device call may
        // follow.
        Device().ClearCalls();
        (Graphics().*test.set)(3, platform::gpu::AddressWrap);
        EXPECT_TRUE(Calls().empty()) << test.setter << ": the device holds wrap from the start";
        // Goes straight to the device and past the graphics object, so the record still says wrap
        // while the device holds mirror. A setter that asked the record would now stay silent and
        // leave mirror in place.
        ASSERT_EQ(Device().SetSamplerState(3, test.state, platform::gpu::AddressMirror),
                  platform::gpu::Result::Ok);
        Device().ClearCalls();
        (Graphics().*test.set)(3, platform::gpu::AddressWrap);
        (Graphics().*test.set)(3, platform::gpu::AddressWrap);
        // Of the two calls above the first finds mirror and sends wrap, and the second finds wrap
        // and sends nothing.
        EXPECT_EQ(Calls().size(), 1u) << test.setter;
        EXPECT_EQ(DeviceState().Get(3, test.state), uint32_t{platform::gpu::AddressWrap}) << test.setter;
    }
}

TEST_F(GraphicsStatesTest, AnAddressModeIsStoredAndSentAsGiven)
{
    // Three different modes on one stage, so that swapped axes would show. Unlike the argument
    // codes, the modes go to the device with the numbers they were given.
    Graphics().SetTextureAddressU(1, 3);
    Graphics().SetTextureAddressV(1, 4);
    Graphics().SetTextureAddressW(1, 2);
    EXPECT_EQ(DeviceState().Get(1, SamplerState::AddressU), 3u);
    EXPECT_EQ(DeviceState().Get(1, SamplerState::AddressV), 4u);
    EXPECT_EQ(DeviceState().Get(1, SamplerState::AddressW), 2u);
    EXPECT_EQ(Record().m_Stages[1].m_AddressU, 3);
    EXPECT_EQ(Record().m_Stages[1].m_AddressV, 4);
    EXPECT_EQ(Record().m_Stages[1].m_AddressW, 2);
}

TEST_F(GraphicsStatesTest, IndicesOutsideTheirRangeAreIgnored)
{
    // A copy by value, taken before the bad calls. A reference would follow the record and make
    // the comparisons at the end compare it with itself.
    const CRenderState before = Record();
    // Stages and lights both run from 0 to 7, so 8 is the first index past the end and -1 the last
    // one before the start. The setters chosen cover stage states, sampler states, textures and
    // lights, whose index checks must all hold.
    for (const int32_t bad : {-1, 8, 1000})
    {
        Graphics().SetTextureColorOp(bad, 7);
        Graphics().SetTextureAlphaArg1(bad, 80);
        Graphics().SetTextureAddressU(bad, 2);
        Graphics().SetTextureMipFilter(bad, 2);
        Graphics().SetTexture(bad, nullptr);
        Graphics().SetLightEnable(bad, true);
        Graphics().SetLight(bad, CLight{});
    }
    // There are six clip planes, 0 to 5, so the limit is tested separately at 6. That index would
    // still pass as a stage or a light.
    for (const int32_t bad : {-1, 6})
    {
        Graphics().SetClipPlaneEnable(bad, true);
        Graphics().SetClipPlane(bad, {1.0f, 0.0f, 0.0f, 0.0f});
    }
    EXPECT_TRUE(Calls().empty()) << Device().GetCallText();
    // The record is checked besides the device calls: an entry changed in silence would make a
    // later valid setter look like a repeat. The light and clip plane enables are compared as a
    // whole, so a bit set in the wrong place would be noticed.
    EXPECT_EQ(Record().m_Stages[0].m_ColorOp, before.m_Stages[0].m_ColorOp);
    EXPECT_EQ(Record().m_LightEnables, before.m_LightEnables);
    EXPECT_EQ(Record().m_ClipPlaneEnables, before.m_ClipPlaneEnables);
}

} // namespace

/*
 * Checks what SetOldMaterial() sends to the device and what it leaves in the record that the
 * single setters compare against. Most tests apply a material once to reach a known state, clear
 * the call record, act again, and then read the calls or the device's state. The flag of
 * SetOldMaterial() forces a full send; without it, only differences should go out. Record and
 * device have to agree afterwards, since a setter given the recorded value makes no call.
 */
#include "DeviceStateFixture.h"

#include "Graphics/OldMaterial.h"

#include "platform/gpu/StateFiltering.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;
using platform::gpu::ColorValue;
using platform::gpu::RenderState;
using platform::gpu::SamplerState;
using platform::gpu::TextureStageState;

class OldMaterialApplyTest : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        DeviceStateFixture::SetUp();
        // The materials refer to these textures by plain pointers, so the fixture holds them for
        // the whole test.
        m_First = MakeTexture();
        m_Second = MakeTexture();
        ASSERT_NE(m_First, nullptr);
        ASSERT_NE(m_Second, nullptr);
        // Creating the textures must not show up in the counts of the tests.
        Device().ClearCalls();
    }

    // Blended and lit, textured on stages 0 (mirrored) and 2 (bordered).
    COldMaterial TexturedMaterial() const
    {
        COldMaterial material;
        material.m_AlphaBlending = true;
        material.m_Lighting = true;
        // The value 3 takes the specular colour from the vertex's second colour; 0 would switch
        // specular lighting off altogether.
        material.m_SpecularSource = 3;
        material.m_Diffuse = ColorValue{0.5f, 0.25f, 1.0f, 0.75f};
        material.m_SetAmbientLight = true;
        material.m_AmbientLight = 0xFF203040;
        // A stage is given as texture, address mode and operation. Stage 1 is left out on purpose
        // of the sequence, so the tests also see an empty stage between two textured ones.
        material.m_Stages[0] = SOldMaterialStage{m_First.Get(), 2, 4};
        material.m_Stages[2] = SOldMaterialStage{m_Second.Get(), 4, 7};
        return material;
    }

    Held<ITexture> m_First;
    Held<ITexture> m_Second;
};

// Everything in the second call equals the record and the device, address modes included, so the
// call text stays empty.
TEST_F(OldMaterialApplyTest, TheSameMaterialAgainSendsNothing)
{
    const COldMaterial material = TexturedMaterial();
    Graphics().SetOldMaterial(&material, false);
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, false);
    EXPECT_EQ(Device().GetCallText(), "");
}

// The record does not follow sampler states: each case changes what the device holds behind the
// material, and the material then sends its own modes again.
TEST_F(OldMaterialApplyTest, AddressModesAreSentWhereTheDeviceHoldsOthers)
{
    // A way to change address modes between two applications of the same material, with the name
    // shown when the case fails.
    struct SCase
    {
        const char* change;
        std::function<void(CDXGraphics&)> apply;
    };
    // The first case goes through the graphics object, the second goes around it straight to the
    // device, and the third resets the device. Comparing with the record alone would miss a change
    // made directly on the device.
    const std::vector<SCase> cases = {
        {"an address setter", [](CDXGraphics& g) { g.SetTextureAddressU(0, 1); }},
        {"the device directly", [](CDXGraphics& g)
         { g.GetDevice()->SetSamplerState(2, SamplerState::AddressW, platform::gpu::AddressWrap); }},
        {"a reset", [](CDXGraphics& g) { ASSERT_TRUE(g.ResetDevice()); }},
    };
    const COldMaterial material = TexturedMaterial();
    for (const SCase& test : cases)
    {
        Graphics().SetOldMaterial(&material, false);
        test.apply(Graphics());
        // Not forced, so the material itself has to notice that the device holds other modes.
        Graphics().SetOldMaterial(&material, false);
        EXPECT_EQ(DeviceState().Get(0, SamplerState::AddressU), uint32_t{platform::gpu::AddressMirror})
            << test.change;
        EXPECT_EQ(DeviceState().Get(2, SamplerState::AddressW), uint32_t{platform::gpu::AddressBorder})
            << test.change;
    }
}

TEST_F(OldMaterialApplyTest, WithoutStateFilteringTheAddressModesAreSentEveryTime)
{
    const COldMaterial material = TexturedMaterial();
    Graphics().SetOldMaterial(&material, false);
    // The switch is not part of the fixture's objects. It is turned on again before the
    // expectations, so that a failure here does not leave it off for later tests.
    platform::gpu::SetStateFiltering(false);
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, false);
    platform::gpu::SetStateFiltering(true);
    // The second argument of a recorded sampler call is the state's name, so AddressU, AddressV
    // and AddressW are counted and filters are not.
    const size_t addressModes = static_cast<size_t>(std::count_if(
        Calls().begin(), Calls().end(),
        [](const platform::gpu::CallRecord& call)
        { return call.function == "SetSamplerState" && call.arguments.at(1).starts_with("Address"); }));
    // Three modes on each of the two textured stages make 6; stages 1 and 3 have no texture and
    // add none.
    EXPECT_EQ(addressModes, 6u) << "three of each textured stage";
}

TEST_F(OldMaterialApplyTest, ForcedTheSameMaterialIsSentWhole)
{
    const COldMaterial material = TexturedMaterial();
    Graphics().SetOldMaterial(&material, false);
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, true);
    EXPECT_EQ(CountCalls("SetMaterial"), 1u);
    // One call for each of the four stages: two with a texture and two with none.
    EXPECT_EQ(CountCalls("SetTexture"), 4u);
    EXPECT_EQ(DeviceState().Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(DeviceState().Get(RenderState::Ambient), 0xFF203040u);
}

TEST_F(OldMaterialApplyTest, ANullMaterialDoesNothing)
{
    // A copy taken beforehand, to compare with the record after the call.
    const CRenderState before = Record();
    // Forcing does not matter here: without a material there is nothing to send and the record
    // stays as it was.
    Graphics().SetOldMaterial(nullptr, true);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Record().m_MaterialColor.m_Record, before.m_MaterialColor.m_Record);
}

TEST_F(OldMaterialApplyTest, TheMaterialReachesTheDevice)
{
    const COldMaterial material = TexturedMaterial();
    Graphics().SetOldMaterial(&material, false);
    const platform::gpu::DeviceState& state = DeviceState();
    // With this pair the source counts by its alpha and the target by the rest, so the material's
    // diffuse alpha of 0.75 would leave a quarter of what is behind it.
    EXPECT_EQ(state.Get(RenderState::SrcBlend), uint32_t{platform::gpu::BlendSrcAlpha});
    EXPECT_EQ(state.Get(RenderState::DestBlend), uint32_t{platform::gpu::BlendInvSrcAlpha});
    EXPECT_EQ(state.Get(RenderState::Lighting), 1u);
    EXPECT_EQ(state.Get(RenderState::SpecularEnable), 1u);
    EXPECT_EQ(state.Get(RenderState::SpecularMaterialSource), uint32_t{platform::gpu::MaterialSourceColor2});
    EXPECT_EQ(state.material.diffuse, material.m_Diffuse);
    EXPECT_EQ(state.textures[0], m_First->GetHandle());
    // The stage without a texture in the middle is unbound and does not stop stage 2 from being
    // set up.
    EXPECT_EQ(state.textures[1], nullptr);
    EXPECT_EQ(state.textures[2], m_Second->GetHandle());
    EXPECT_EQ(state.Get(0, SamplerState::AddressU), uint32_t{platform::gpu::AddressMirror});
    EXPECT_EQ(state.Get(2, SamplerState::AddressW), uint32_t{platform::gpu::AddressBorder});
    EXPECT_EQ(state.Get(2, SamplerState::MagFilter), uint32_t{platform::gpu::FilterLinear});
    EXPECT_EQ(state.Get(2, TextureStageState::ColorOp), 7u);
    // Stage 2 combines its texture with the result of the stages before it. Stage 0 has none
    // before it and takes the diffuse colour instead, as its alpha argument below shows.
    EXPECT_EQ(state.Get(2, TextureStageState::ColorArg2), uint32_t{platform::gpu::TextureArgCurrent});
    EXPECT_EQ(state.Get(2, TextureStageState::AlphaOp), uint32_t{platform::gpu::TextureOpModulate});
    EXPECT_EQ(state.Get(2, TextureStageState::AlphaArg2), uint32_t{platform::gpu::TextureArgCurrent});
    EXPECT_EQ(state.Get(0, TextureStageState::AlphaArg2), uint32_t{platform::gpu::TextureArgDiffuse});
    // Stage 2 also reads the first set of texture coordinates, not a set numbered after the stage.
    EXPECT_EQ(state.Get(2, TextureStageState::TexCoordIndex), 0u);
}

// One number used for both the fill and the shade mode, with the device values each should become.
struct SModeCase
{
    int32_t materialValue;
    uint32_t fill;
    uint32_t shade;
};

TEST_F(OldMaterialApplyTest, FillAndShadeModesOutsideTheirValuesAreSolidAndGouraud)
{
    // The two modes fall back separately: 2 is a valid fill mode, wireframe, and gives Gouraud
    // shading, while 0 and 9 lie outside both and give solid and Gouraud.
    const SModeCase cases[] = {{1, platform::gpu::FillPoint, platform::gpu::ShadeFlat},
                               {2, platform::gpu::FillWireframe, platform::gpu::ShadeGouraud},
                               {3, platform::gpu::FillSolid, platform::gpu::ShadeGouraud},
                               {0, platform::gpu::FillSolid, platform::gpu::ShadeGouraud},
                               {9, platform::gpu::FillSolid, platform::gpu::ShadeGouraud}};
    for (const SModeCase& mode : cases)
    {
        COldMaterial material;
        material.m_FillMode = mode.materialValue;
        material.m_ShadeMode = mode.materialValue;
        Graphics().SetOldMaterial(&material, true);
        EXPECT_EQ(DeviceState().Get(RenderState::FillMode), mode.fill) << mode.materialValue;
        EXPECT_EQ(DeviceState().Get(RenderState::ShadeMode), mode.shade) << mode.materialValue;
        // The record keeps the material's own number, even one outside the range: for 9 the device
        // holds solid while the record holds 9.
        EXPECT_EQ(Record().m_FillMode, mode.materialValue);
    }
}

TEST_F(OldMaterialApplyTest, MaterialSourcesPickColourOneColourTwoOrTheMaterial)
{
    // Only 2 and 3 choose a vertex colour. The other numbers, one outside the range included,
    // choose the material's colour.
    const std::pair<int32_t, uint32_t> cases[] = {{2, platform::gpu::MaterialSourceColor1},
                                                  {3, platform::gpu::MaterialSourceColor2},
                                                  {1, platform::gpu::MaterialSourceMaterial},
                                                  {0, platform::gpu::MaterialSourceMaterial},
                                                  {5, platform::gpu::MaterialSourceMaterial}};
    for (const auto& [source, expected] : cases)
    {
        COldMaterial material;
        material.m_AmbientSource = source;
        material.m_DiffuseSource = source;
        material.m_EmissiveSource = source;
        Graphics().SetOldMaterial(&material, false);
        EXPECT_EQ(DeviceState().Get(RenderState::AmbientMaterialSource), expected) << source;
        EXPECT_EQ(DeviceState().Get(RenderState::DiffuseMaterialSource), expected) << source;
        EXPECT_EQ(DeviceState().Get(RenderState::EmissiveMaterialSource), expected) << source;
    }
    // The sources pointing at vertex colours have an effect only while this state is on.
    EXPECT_EQ(DeviceState().Get(RenderState::ColorVertex), 1u);
}

TEST_F(OldMaterialApplyTest, ASpecularSourceOfZeroSwitchesSpecularLightingOff)
{
    COldMaterial material = TexturedMaterial();
    Graphics().SetOldMaterial(&material, false);
    // Makes sure that specular lighting was on, so that the switch to 0 below is a real change.
    ASSERT_EQ(DeviceState().Get(RenderState::SpecularEnable), 1u);
    material.m_SpecularSource = 0;
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, false);
    EXPECT_EQ(DeviceState().Get(RenderState::SpecularEnable), 0u);
    // The one call is the specular switch. No new specular source is sent along with it, and the
    // rest of the material has not changed.
    EXPECT_EQ(CountCalls("SetRenderState"), 1u);
}

// One stage and operation with its expected second argument in two numberings: secondArgument as
// the device holds it, recordedSecond as the record holds it.
struct SOperationCase
{
    int32_t stage;
    int32_t operation;
    uint32_t secondArgument;
    int32_t recordedSecond;
    bool bumpMapping;
};

TEST_F(OldMaterialApplyTest, AStageCombinesItsTextureWithWhatItsOperationNeeds)
{
    // In the record 48 stands beside the diffuse colour, 32 beside the current result and 80
    // beside the texture factor. Modulate on stage 0 takes the diffuse colour, the later stages
    // take the current result, and the dot product takes the factor even on stage 0.
    const SOperationCase cases[] = {
        {0, platform::gpu::TextureOpModulate, platform::gpu::TextureArgDiffuse, 48, false},
        {1, platform::gpu::TextureOpAdd, platform::gpu::TextureArgCurrent, 32, false},
        {0, platform::gpu::TextureOpDotProduct3, platform::gpu::TextureArgTFactor, 80, false},
        {3, platform::gpu::TextureOpBumpEnvMap, platform::gpu::TextureArgCurrent, 32, true},
        {2, platform::gpu::TextureOpBumpEnvMapLuminance, platform::gpu::TextureArgCurrent, 32, true},
    };
    for (const SOperationCase& entry : cases)
    {
        COldMaterial material;
        material.m_Stages[static_cast<size_t>(entry.stage)] =
            SOldMaterialStage{m_First.Get(), 3, entry.operation};
        // Cleared for each entry, because the search for the bump matrix below runs over the whole
        // call text and would find one sent for an earlier entry.
        Device().ClearCalls();
        Graphics().SetOldMaterial(&material, true);
        const uint32_t stage = static_cast<uint32_t>(entry.stage);
        const CTextureStage& recorded = Record().m_Stages[stage];
        EXPECT_EQ(DeviceState().Get(stage, TextureStageState::ColorOp),
                  static_cast<uint32_t>(entry.operation));
        EXPECT_EQ(DeviceState().Get(stage, TextureStageState::ColorArg1),
                  uint32_t{platform::gpu::TextureArgTexture});
        EXPECT_EQ(DeviceState().Get(stage, TextureStageState::ColorArg2), entry.secondArgument)
            << entry.operation;
        EXPECT_EQ(recorded.m_ColorOp, entry.operation);
        // The first argument is the texture for all the operations here, recorded as 64.
        EXPECT_EQ(recorded.m_ColorArgs[0], 64);
        EXPECT_EQ(recorded.m_ColorArgs[1], entry.recordedSecond) << entry.operation;
        const bool sentBumpMatrix = Device().GetCallText().find("BumpEnvMat00") != std::string::npos;
        EXPECT_EQ(sentBumpMatrix, entry.bumpMapping) << entry.operation;
        if (entry.bumpMapping)
        {
            // Stage states are 32-bit integers, so a float is compared by its bits. Both diagonal
            // elements of the matrix and the luminance scale are 1.
            EXPECT_EQ(DeviceState().Get(stage, TextureStageState::BumpEnvMat00),
                      platform::gpu::FloatBits(1.0f));
            EXPECT_EQ(DeviceState().Get(stage, TextureStageState::BumpEnvMat11),
                      platform::gpu::FloatBits(1.0f));
            EXPECT_EQ(DeviceState().Get(stage, TextureStageState::BumpEnvLScale),
                      platform::gpu::FloatBits(1.0f));
        }
    }
}

TEST_F(OldMaterialApplyTest, GlobalAlphaBlendsAndReplacesTheDiffuseAlphaOfSentColours)
{
    // Set before the material is applied, since the replacement happens when the colours are sent.
    Graphics().SetGlobalAlpha(true, 0.25f);
    COldMaterial material;
    material.m_Diffuse = ColorValue{1.0f, 0.0f, 0.0f, 1.0f};
    material.m_Stages[0].m_Texture = m_First.Get();
    Graphics().SetOldMaterial(&material, false);
    // Blending is on although the test does not ask for it in the material; global alpha is enough
    // to turn it on.
    EXPECT_EQ(DeviceState().Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_TRUE(Record().m_AlphaBlend);
    // Only the alpha changes, from 1 to 0.25. Red, green and blue are the material's own.
    EXPECT_EQ(DeviceState().material.diffuse, (ColorValue{1.0f, 0.0f, 0.0f, 0.25f}));
    // The diffuse alpha alone decides under global alpha.
    EXPECT_EQ(DeviceState().Get(0, TextureStageState::AlphaOp), uint32_t{platform::gpu::TextureOpDisable});
}

// The material's colours are compared with the record before global alpha comes in. The record
// holds (0, 1, 0, 1) from the first call, the same as the material, so no colours go out and the
// device keeps alpha 1. Blending is decided separately and is switched on all the same. The forced
// call skips the comparison and sends 0.5.
TEST_F(OldMaterialApplyTest, ColoursEqualToTheStoredOnesKeepTheStoredAlphaUnlessForced)
{
    COldMaterial material;
    material.m_Diffuse = ColorValue{0.0f, 1.0f, 0.0f, 1.0f};
    Graphics().SetOldMaterial(&material, false);
    Graphics().SetGlobalAlpha(true, 0.5f);
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, false);
    EXPECT_EQ(CountCalls("SetMaterial"), 0u);
    EXPECT_EQ(DeviceState().material.diffuse.a, 1.0f);
    EXPECT_EQ(DeviceState().Get(RenderState::AlphaBlendEnable), 1u);

    Graphics().SetOldMaterial(&material, true);
    EXPECT_EQ(DeviceState().material.diffuse.a, 0.5f);
}

// The record holds the alpha that was sent, so the material's own alpha comes back once global alpha ends.
TEST_F(OldMaterialApplyTest, AfterGlobalAlphaTheMaterialsOwnAlphaIsSentAgain)
{
    COldMaterial material;
    material.m_Diffuse = ColorValue{0.0f, 0.0f, 1.0f, 1.0f};
    Graphics().SetGlobalAlpha(true, 0.5f);
    Graphics().SetOldMaterial(&material, false);
    // The record now holds alpha 0.5 while the material has 1, and that difference makes the
    // second, unforced call below send the colours again.
    ASSERT_EQ(DeviceState().material.diffuse.a, 0.5f);
    Graphics().SetGlobalAlpha(false, 1.0f);
    Graphics().SetOldMaterial(&material, false);
    EXPECT_EQ(DeviceState().material.diffuse.a, 1.0f);
}

// A setter's name for the failure message and a call that repeats a recorded value. The texture is
// passed in because the table of cases cannot reach into the fixture.
struct SRecordedCase
{
    const char* setter;
    std::function<void(CDXGraphics&, ITexture* texture)> set;
};

TEST_F(OldMaterialApplyTest, ASetterGivenTheRecordedValueMakesNoCall)
{
    COldMaterial material = TexturedMaterial();
    // These three fields are set here so that the fill, culling and depth-write setters below can
    // repeat values the material is known to have sent.
    material.m_FillMode = 2;
    material.m_CullMode = 1;
    material.m_DepthWrite = false;
    Graphics().SetOldMaterial(&material, false);
    // The arguments must match TexturedMaterial() and the three fields above, or the setter would
    // rightly make a call. They use the record's numbering: 64 for the texture and 48 for the
    // diffuse colour, while the alpha arguments of the same stage are 66 and 50, each 2 higher.
    // Stage 2 takes 34, which is 2 above the 32 of the current result.
    const std::vector<SRecordedCase> setters = {
        {"SetAlphaBlendEnable", [](CDXGraphics& g, ITexture*) { g.SetAlphaBlendEnable(true); }},
        {"SetLightingEnable", [](CDXGraphics& g, ITexture*) { g.SetLightingEnable(true); }},
        {"SetAmbientLight", [](CDXGraphics& g, ITexture*) { g.SetAmbientLight(0xFF203040); }},
        {"SetDepthWriteEnable", [](CDXGraphics& g, ITexture*) { g.SetDepthWriteEnable(false); }},
        {"SetFillMode", [](CDXGraphics& g, ITexture*) { g.SetFillMode(2); }},
        {"SetCullMode", [](CDXGraphics& g, ITexture*) { g.SetCullMode(1); }},
        {"SetSpecularMaterialSource", [](CDXGraphics& g, ITexture*) { g.SetSpecularMaterialSource(3); }},
        {"SetTexture", [](CDXGraphics& g, ITexture* texture) { g.SetTexture(0, texture); }},
        {"SetTextureColorOp", [](CDXGraphics& g, ITexture*) { g.SetTextureColorOp(0, 4); }},
        {"SetTextureColorArg0", [](CDXGraphics& g, ITexture*) { g.SetTextureColorArg0(0, 64); }},
        {"SetTextureColorArg1", [](CDXGraphics& g, ITexture*) { g.SetTextureColorArg1(0, 48); }},
        {"SetTextureAlphaMode", [](CDXGraphics& g, ITexture*) { g.SetTextureAlphaMode(0, 4); }},
        {"SetTextureAlphaArg0", [](CDXGraphics& g, ITexture*) { g.SetTextureAlphaArg0(0, 66); }},
        {"SetTextureAlphaArg1", [](CDXGraphics& g, ITexture*) { g.SetTextureAlphaArg1(0, 50); }},
        {"SetTextureAlphaArg1 on stage 2", [](CDXGraphics& g, ITexture*) { g.SetTextureAlphaArg1(2, 34); }},
        {"SetTextureColorOp on stage 2", [](CDXGraphics& g, ITexture*) { g.SetTextureColorOp(2, 7); }},
    };
    for (const SRecordedCase& setter : setters)
    {
        // Clearing in the loop ties a stray call to the setter that made it.
        Device().ClearCalls();
        setter.set(Graphics(), m_First.Get());
        EXPECT_TRUE(Calls().empty()) << setter.setter << ":\n" << Device().GetCallText();
    }
}

// A setter that asks for something else than the material sent: setOther makes the call, held
// reads the state back from the device, and other is the value it should find there.
struct SSentStateCase
{
    const char* setter;
    std::function<void(CDXGraphics&)> setOther;
    std::function<uint32_t(const platform::gpu::DeviceState&)> held;
    uint32_t other;
};

// What a simple material sends beside its recorded fields (blend factors, alpha stage states, the specular
// switch, filters, address modes) is recorded too, so that a setter given another value afterwards reaches
// the device instead of being taken for a repeat of an older value.
TEST_F(OldMaterialApplyTest, StatesAMaterialSendsAreRecordedSoThatOtherValuesReachTheDevice)
{
    using State = platform::gpu::DeviceState;
    // Each value here differs from what the textured material leaves on the device, for example a
    // point filter against its linear one. If the record had missed what the material sent, the
    // setter could take the new value for a repeat and make no call.
    const std::vector<SSentStateCase> cases = {
        {"SetSrcBlend", [](CDXGraphics& g) { g.SetSrcBlend(platform::gpu::BlendOne); },
         [](const State& d) { return d.Get(RenderState::SrcBlend); }, platform::gpu::BlendOne},
        {"SetDestBlend", [](CDXGraphics& g) { g.SetDestBlend(platform::gpu::BlendZero); },
         [](const State& d) { return d.Get(RenderState::DestBlend); }, platform::gpu::BlendZero},
        {"SetSpecularEnable", [](CDXGraphics& g) { g.SetSpecularEnable(true); },
         [](const State& d) { return d.Get(RenderState::SpecularEnable); }, 1},
        {"SetTextureMagFilter", [](CDXGraphics& g) { g.SetTextureMagFilter(0, platform::gpu::FilterPoint); },
         [](const State& d) { return d.Get(0, SamplerState::MagFilter); }, platform::gpu::FilterPoint},
        {"SetTextureMinFilter", [](CDXGraphics& g) { g.SetTextureMinFilter(0, platform::gpu::FilterPoint); },
         [](const State& d) { return d.Get(0, SamplerState::MinFilter); }, platform::gpu::FilterPoint},
        {"SetTextureAlphaMode",
         [](CDXGraphics& g) { g.SetTextureAlphaMode(0, platform::gpu::TextureOpDisable); },
         [](const State& d) { return d.Get(0, TextureStageState::AlphaOp); },
         platform::gpu::TextureOpDisable},
    };
    for (const SSentStateCase& each : cases)
    {
        // The blended material keeps stage 0's texture, so only its blending step sends stage 0's alpha.
        const COldMaterial opaque = TexturedMaterial();
        COldMaterial blended = opaque;
        blended.m_AlphaBlending = true;
        Graphics().SetOldMaterial(&opaque, true);
        Graphics().SetOldMaterial(&blended, false);
        // Goes through the setter, so the record decides whether the value reaches the device.
        each.setOther(Graphics());
        EXPECT_EQ(each.held(DeviceState()), each.other) << each.setter;
        // The forced call puts back the value just changed, which gives the repeats below a known
        // state.
        Graphics().SetOldMaterial(&blended, true);
        Device().ClearCalls();
        // These repeat the source blend factor and the filter the material has just sent, so the
        // record must already hold them and no call may follow.
        Graphics().SetSrcBlend(platform::gpu::BlendSrcAlpha);
        Graphics().SetTextureMagFilter(0, platform::gpu::FilterLinear);
        EXPECT_TRUE(Calls().empty()) << "after " << each.setter << ", repeats of what the material sent:\n"
                                     << Device().GetCallText();
    }
}

// A stage the material disables is recorded as disabled, so enabling it later reaches the device.
TEST_F(OldMaterialApplyTest, AStageTheMaterialDisablesCanBeEnabledAfterwards)
{
    // Without textures the material disables stage 1; the assertion below checks that before the
    // test goes on.
    const COldMaterial material;
    Graphics().SetOldMaterial(&material, true);
    ASSERT_EQ(DeviceState().Get(1, TextureStageState::ColorOp), uint32_t{platform::gpu::TextureOpDisable});
    // If the record still held modulate from before the material, this setter would make no call
    // and the stage would stay disabled.
    Graphics().SetTextureColorOp(1, platform::gpu::TextureOpModulate);
    EXPECT_EQ(DeviceState().Get(1, TextureStageState::ColorOp), uint32_t{platform::gpu::TextureOpModulate});
}

} // namespace

// Setters may bind and unbind a stage's texture, so that the record's texture matches the material's while
// the stage's operations are another drawing's: the material then sends the operations that differ.
TEST_F(OldMaterialApplyTest, AStageWithTheRecordedTextureStillGetsTheMaterialsOperations)
{
    const COldMaterial material;
    // Forced, so that device and record both start from this material whatever they held before.
    Graphics().SetOldMaterial(&material, true);
    Graphics().SetTexture(0, m_First.Get());
    // The setter counts arguments from 0, so this one changes the device's ColorArg2.
    Graphics().SetTextureColorArg1(0, TextureArgument::kTextureFactor);
    Graphics().SetTextureColorOp(2, platform::gpu::TextureOpAdd);
    // Binding and unbinding brings the recorded texture back to none, the same as the material's,
    // while the changed argument stays behind. Comparing textures alone would miss it.
    Graphics().SetTexture(0, nullptr);
    Device().ClearCalls();
    Graphics().SetOldMaterial(&material, false);
    EXPECT_EQ(DeviceState().Get(0, TextureStageState::ColorArg2), uint32_t{platform::gpu::TextureArgDiffuse});
    EXPECT_EQ(DeviceState().Get(2, TextureStageState::ColorOp), uint32_t{platform::gpu::TextureOpDisable});
    // Exactly the two differences are sent: the second colour argument of stage 0 and the
    // operation of stage 2. The textures already match, so no texture call is made.
    EXPECT_EQ(CountCalls("SetTextureStageState"), 2u) << Device().GetCallText();
    EXPECT_EQ(CountCalls("SetTexture"), 0u);
}

/*
 * Checks the state a device starts with, what its setters store and which calls it refuses. Calls
 * go in through the device's setters and the outcome is read back through GetState. Setting a
 * render target is the one setter tested here that also changes other state, namely the viewport
 * and the scissor rectangle.
 */
#include "RecordingDeviceFixture.h"

#include <functional>

namespace
{

using namespace platform::gpu;
using AnyDevice = platform::gpu::Device;
using DeviceStateTest = RecordingDeviceFixture;

// One row of the table: a state, the number its enumerator must have and the raw 32 bits it must
// start with. States that hold a float are listed by their bits, so 0x3F800000 is 1.0 and
// 0x42800000 is 64.0.
struct RenderStateDefault
{
    RenderState state;
    uint32_t number;
    uint32_t value;
};

// Direct3D 9's numbers and the values of a device created with an automatic depth buffer.
const RenderStateDefault kRenderStateDefaults[] = {
    {RenderState::ZEnable, 7, 1},
    {RenderState::FillMode, 8, 3},
    {RenderState::ShadeMode, 9, 2},
    {RenderState::ZWriteEnable, 14, 1},
    {RenderState::SrcBlend, 19, 2},
    {RenderState::DestBlend, 20, 1},
    {RenderState::CullMode, 22, 3},
    {RenderState::ZFunc, 23, 4},
    {RenderState::AlphaFunc, 25, 8},
    {RenderState::AlphaBlendEnable, 27, 0},
    {RenderState::FogTableMode, 35, 0},
    {RenderState::FogEnd, 37, 0x3F800000},
    {RenderState::StencilFunc, 56, 8},
    {RenderState::StencilMask, 58, 0xFFFFFFFF},
    {RenderState::TextureFactor, 60, 0xFFFFFFFF},
    {RenderState::Clipping, 136, 1},
    {RenderState::Lighting, 137, 1},
    {RenderState::ColorVertex, 141, 1},
    {RenderState::DiffuseMaterialSource, 145, 1},
    {RenderState::SpecularMaterialSource, 146, 2},
    {RenderState::AmbientMaterialSource, 147, 0},
    {RenderState::PointSizeMax, 166, 0x42800000},
    {RenderState::ColorWriteEnable, 168, 0xF},
    {RenderState::BlendOp, 171, 1},
    {RenderState::BlendFactor, 193, 0xFFFFFFFF},
};

TEST_F(DeviceStateTest, RenderStatesHaveDirect3DNumbersAndDefaults)
{
    for (const RenderStateDefault& expected : kRenderStateDefaults)
    {
        EXPECT_EQ(static_cast<uint32_t>(expected.state), expected.number);
        // The number goes into the message because every row fails on the same line and would
        // otherwise look alike.
        EXPECT_EQ(Device().GetState().Get(expected.state), expected.value) << "state " << expected.number;
    }
}

TEST_F(DeviceStateTest, OnlyTheFirstTextureStageCombinesByDefault)
{
    const DeviceState& state = Device().GetState();
    EXPECT_EQ(state.Get(0, TextureStageState::ColorOp), TextureOpModulate);
    EXPECT_EQ(state.Get(0, TextureStageState::AlphaOp), TextureOpSelectArg1);
    // Starts at 1 because stage 0 has its own defaults, checked above; the loop after this one
    // covers what all the stages share.
    for (uint32_t stage = 1; stage < kMaxTextureStages; ++stage)
    {
        EXPECT_EQ(state.Get(stage, TextureStageState::ColorOp), TextureOpDisable);
        EXPECT_EQ(state.Get(stage, TextureStageState::AlphaOp), TextureOpDisable);
    }
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        EXPECT_EQ(state.Get(stage, TextureStageState::ColorArg1), TextureArgTexture);
        EXPECT_EQ(state.Get(stage, TextureStageState::ColorArg2), TextureArgCurrent);
        // This default differs from stage to stage: stage 3 starts with coordinate set 3, so one
        // value copied to all the stages would fail.
        EXPECT_EQ(state.Get(stage, TextureStageState::TexCoordIndex), stage);
        // Samplers are numbered like the stages, so the same loop index serves both.
        EXPECT_EQ(state.Get(stage, SamplerState::AddressU), AddressWrap);
        EXPECT_EQ(state.Get(stage, SamplerState::MinFilter), FilterPoint);
        EXPECT_EQ(state.Get(stage, SamplerState::MipFilter), FilterNone);
    }
}

TEST_F(DeviceStateTest, TransformsLightsAndTheViewportStartPlain)
{
    const DeviceState& state = Device().GetState();
    for (const TransformState transform :
         {TransformState::World, TransformState::View, TransformState::Projection, TransformState::Texture0,
          TransformState::Texture7})
    {
        EXPECT_EQ(state.GetTransform(transform), Matrix::Identity());
    }
    // Light 5 has never been set, so it shows the values that an untouched slot holds.
    EXPECT_EQ(state.lights[5].type, LightDirectional);
    EXPECT_EQ(state.lights[5].direction, (Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(state.material, Material{});
    EXPECT_EQ(state.viewport, (Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}));
    EXPECT_EQ(state.scissorRect, (Rect{0, 0, kWidth, kHeight}));
}

TEST_F(DeviceStateTest, SettersKeepWhatTheyAreGiven)
{
    // The translation 3, 4, 5 lies in the last row, as Direct3D's row vectors need it.
    const Matrix view{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1}};
    const Light light{.type = LightPoint, .position = {1, 2, 3}, .range = 10};
    // Light 7, clip plane 5 and sampler 7 below are the last slots accepted; the refusal test
    // further down tries 8, 6 and 8.
    ASSERT_EQ(Device().SetTransform(TransformState::View, view), Result::Ok);
    ASSERT_EQ(Device().SetLight(7, light), Result::Ok);
    ASSERT_EQ(Device().SetClipPlane(5, {1, 0, 0, -2}), Result::Ok);
    ASSERT_EQ(Device().SetSamplerState(7, SamplerState::BorderColor, 0xFF00FF00), Result::Ok);

    const DeviceState& state = Device().GetState();
    EXPECT_EQ(state.view, view);
    // The world matrix must stay as it was, which shows that the view matrix went into its own
    // slot.
    EXPECT_EQ(state.world, Matrix::Identity());
    EXPECT_EQ(state.lights[7], light);
    EXPECT_EQ(state.clipPlanes[5], (Plane{1, 0, 0, -2}));
    EXPECT_EQ(state.Get(7, SamplerState::BorderColor), 0xFF00FF00u);
}

TEST_F(DeviceStateTest, ARenderTargetBringsAViewportAndScissorRectangleOfItsSize)
{
    const std::shared_ptr<Texture> target = MakeRenderTarget(8, 4);
    // A viewport smaller than the target is set first, so the 8 by 4 expected below can only come
    // from SetRenderTarget.
    ASSERT_EQ(Device().SetViewport({1, 1, 2, 2, 0.0f, 1.0f}), Result::Ok);

    ASSERT_EQ(Device().SetRenderTarget(0, target), Result::Ok);
    EXPECT_EQ(Device().GetState().viewport, (Viewport{0, 0, 8, 4, 0.0f, 1.0f}));
    EXPECT_EQ(Device().GetState().scissorRect, (Rect{0, 0, 8, 4}));
    // The limit is the size of the bound target: 16 by 8 does not fit into 8 by 4.
    EXPECT_EQ(Device().SetViewport({0, 0, 16, 8, 0.0f, 1.0f}), Result::InvalidCall)
        << "larger than the target";

    // Null brings back the back buffer, and the viewport grows to its full size again.
    ASSERT_EQ(Device().SetRenderTarget(0, nullptr), Result::Ok);
    EXPECT_EQ(Device().GetState().viewport, (Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}));
}

// A call that must fail, with a description that is printed when it does not. The std::function
// lets lambdas with and without captures stand in one table.
struct RefusedCall
{
    const char* what;
    std::function<Result(AnyDevice&)> call;
};

TEST_F(DeviceStateTest, RefusesWhatDirect3DRefuses)
{
    // The second device exists only to own a texture that the device under test must turn down.
    std::unique_ptr<RecordingDevice> otherDevice;
    ASSERT_EQ(CreateRecordingDevice(kParameters, otherDevice), Result::Ok);
    std::shared_ptr<Texture> foreignTexture;
    ASSERT_EQ(otherDevice->CreateTexture(2, 2, 1, UsageNone, Format::A8R8G8B8, foreignTexture), Result::Ok);
    // Created with UsageNone, so it can be bound as a texture but not as a render target.
    std::shared_ptr<Texture> plainTexture;
    ASSERT_EQ(Device().CreateTexture(2, 2, 1, UsageNone, Format::A8R8G8B8, plainTexture), Result::Ok);
    std::shared_ptr<Shader> pixelShader;
    ASSERT_EQ(Device().CreateShader(ShaderType::Pixel, "void main() {}", pixelShader, nullptr), Result::Ok);

    // The lambdas take an AnyDevice because inside a test the name Device means the fixture's
    // method and hides the class. Each entry breaks the one rule that its description names, and
    // those that need the resources made above capture them by reference.
    const RefusedCall refused[] = {
        {"an unknown render state",
         [](AnyDevice& d) { return d.SetRenderState(static_cast<RenderState>(3), 0); }},
        {"sampler 8",
         [](AnyDevice& d) { return d.SetSamplerState(8, SamplerState::AddressU, AddressClamp); }},
        {"texture stage 8",
         [](AnyDevice& d) { return d.SetTextureStageState(8, TextureStageState::ColorOp, 1); }},
        {"an unknown transform",
         [](AnyDevice& d) { return d.SetTransform(static_cast<TransformState>(1), {}); }},
        {"light 8", [](AnyDevice& d) { return d.LightEnable(8, true); }},
        {"a light of no type",
         [](AnyDevice& d) { return d.SetLight(0, Light{.type = static_cast<LightType>(0)}); }},
        {"clip plane 6", [](AnyDevice& d) { return d.SetClipPlane(6, {}); }},
        {"a viewport past the back buffer",
         [](AnyDevice& d) {
             // The right edge is 8 + 9 = 17, so this entry relies on the fixture's back buffer
             // being narrower than that.
             return d.SetViewport({8, 0, 9, 8, 0.0f, 1.0f});
         }},
        {"a depth range past 1",
         [](AnyDevice& d) {
             return d.SetViewport({0, 0, 8, 8, 0.0f, 1.5f});
         }},
        {"a reversed scissor rectangle",
         [](AnyDevice& d) {
             // A rectangle holds left, top, right and bottom, unlike a viewport with its width and
             // height, so here the right edge 2 lies before the left edge 4.
             return d.SetScissorRect({4, 0, 2, 8});
         }},
        {"render target 1", [&](AnyDevice& d) { return d.SetRenderTarget(1, MakeRenderTarget(2, 2)); }},
        {"a texture that is not a target", [&](AnyDevice& d) { return d.SetRenderTarget(0, plainTexture); }},
        {"another device's texture", [&](AnyDevice& d) { return d.SetTexture(0, foreignTexture); }},
        {"a pixel shader as vertex shader", [&](AnyDevice& d) { return d.SetVertexShader(pixelShader); }},
        {"texture stage 8's texture", [&](AnyDevice& d) { return d.SetTexture(8, plainTexture); }},
        {"stream 8", [](AnyDevice& d) { return d.SetStreamSource(8, nullptr, 0, 0); }},
        {"an unknown clear flag", [](AnyDevice& d) { return d.Clear(8, 0, 1.0f, 0); }},
    };
    for (const RefusedCall& call : refused)
    {
        EXPECT_EQ(call.call(Device()), Result::InvalidCall) << call.what;
    }
    // A refused call must leave the state alone, so the other device's texture may not appear in
    // slot 0.
    EXPECT_EQ(Device().GetState().textures[0], nullptr);
}

} // namespace

/*
 * Checks what a device reset discards and what it keeps, by changing states or contents,
 * resetting, and then reading back the device state or a drawn pixel. The tests call EndScene
 * without a BeginScene of their own, so they rely on the fixture leaving a scene open. Reset comes
 * after the scene has ended, and drawing afterwards needs its states set once more and a new
 * BeginScene.
 */
#include "GlDeviceFixture.h"

namespace
{

using namespace platform::gpu;
using GlResetTest = GlDeviceFixture;

TEST_F(GlResetTest, TheLossHookLeadsToAResetThatRestoresTheDefaults)
{
    const std::shared_ptr<Texture> target = MakeRenderTarget(16);
    ASSERT_EQ(Device().SetRenderState(RenderState::CullMode, CullNone), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ColorWriteEnable, 0), Result::Ok);
    ASSERT_EQ(Device().SetRenderTarget(0, target), Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);

    Device().SimulateDeviceLoss();
    EXPECT_EQ(Device().Present(), Result::DeviceLost);
    // Two identical queries give different answers: the first still reports the loss, the second
    // that the device is ready for Reset. Both their order and their number matter.
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceNotReset);
    ASSERT_EQ(Device().Reset(Parameters(32)), Result::Ok);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::Ok);

    const DeviceState& state = Device().GetState();
    // Comparing the whole set of states also catches a leftover outside the two changed above. The
    // viewport below has to follow the new 32 by 32 size, not the 16-pixel target.
    EXPECT_EQ(state.renderStates, DeviceState::Defaults(32, 32).renderStates);
    EXPECT_EQ(state.renderTarget, nullptr);
    EXPECT_EQ(state.viewport, (Viewport{0, 0, 32, 32, 0.0f, 1.0f}));
}

TEST_F(GlResetTest, TheResetDeviceDrawsIntoItsNewBackBuffer)
{
    // If it outlived the reset, this mask would keep both the clear and the square out of the back
    // buffer.
    ASSERT_EQ(Device().SetRenderState(RenderState::ColorWriteEnable, 0), Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().Reset(Parameters(32)), Result::Ok);

    ASSERT_EQ(Device().SetRenderState(RenderState::Lighting, 0), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    // Clockwise, so the default culling keeps it; the colour write is back on.
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen);

    const Image image = BackBuffer();
    ASSERT_EQ(image.width, 32u);
    ASSERT_EQ(image.height, 32u);
    EXPECT_EQ(image.At(16, 16), kGreen);
}

TEST_F(GlResetTest, ResourcesSurviveTheReset)
{
    std::shared_ptr<Texture> texture;
    ASSERT_EQ(Device().CreateTexture(1, 1, 1, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked), Result::Ok);
    *static_cast<Color*>(locked.bits) = kBlue;
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().Reset(Parameters()), Result::Ok);

    ASSERT_EQ(Device().SetRenderState(RenderState::Lighting, 0), Result::Ok);
    ASSERT_EQ(Device().SetTexture(0, texture), Result::Ok);
    // Shows the texel alone, so the white of the vertices cannot pass for a texture that was kept.
    ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    const TexturedVertex strip[] = {{-1.0f, 1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {1.0f, 1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {-1.0f, -1.0f, 0.5f, kWhite, 0.5f, 0.5f},
                                    {1.0f, -1.0f, 0.5f, kWhite, 0.5f, 0.5f}};
    Draw(PrimitiveType::TriangleStrip, strip);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlue);
}

} // namespace

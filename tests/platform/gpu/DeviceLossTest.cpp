/*
 * Takes a device through loss and recovery. After a simulated loss, TestCooperativeLevel reports
 * DeviceLost once and DeviceNotReset from then on, and only after that first report does Reset
 * succeed. The tests also fix what the device still accepts while lost, which frame survives and
 * which state a reset throws away.
 */
#include "RecordingDeviceFixture.h"

namespace
{

using namespace platform::gpu;
using DeviceLossTest = RecordingDeviceFixture;

TEST_F(DeviceLossTest, ALostDeviceIsLostOnceThenReadyToBeReset)
{
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::Ok);
    Device().SimulateDeviceLoss();

    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceNotReset);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceNotReset);
    ASSERT_EQ(Device().Reset(kParameters), Result::Ok);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::Ok);
}

TEST_F(DeviceLossTest, ResetIsRefusedUntilTheDeviceCanBeReset)
{
    Device().SimulateDeviceLoss();
    // The refused Reset does not count as the report of the loss: the next TestCooperativeLevel
    // still answers DeviceLost, and only then is Reset accepted.
    EXPECT_EQ(Device().Reset(kParameters), Result::DeviceLost);
    EXPECT_EQ(Device().TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_EQ(Device().Reset(kParameters), Result::Ok);
}

TEST_F(DeviceLossTest, ALostDeviceTakesDrawingButPresentsNothing)
{
    const VertexElement position{0, 0, DeclFloat3, VertexUsagePosition, 0};
    std::shared_ptr<VertexDeclaration> declaration;
    ASSERT_EQ(Device().CreateVertexDeclaration({&position, 1}, declaration), Result::Ok);
    ASSERT_EQ(Device().SetVertexDeclaration(declaration), Result::Ok);
    // Nine floats are three positions of 12 bytes, which matches the stride of 12 and the single
    // triangle drawn below.
    const float triangle[9] = {};
    Device().SimulateDeviceLoss();

    EXPECT_EQ(Device().Clear(ClearTarget, 0xFFFFFFFF, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle, 12), Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    EXPECT_EQ(Device().Present(), Result::DeviceLost);
    Image image;
    EXPECT_EQ(Device().GetFrontBufferData(image), Result::DeviceLost);
}

TEST_F(DeviceLossTest, AFrameFinishedBeforeTheLossIsPresentedAfterTheReset)
{
    FinishFrame();
    Device().SimulateDeviceLoss();
    ASSERT_EQ(Device().Present(), Result::DeviceLost);
    // The result does not matter here, but the call does: Reset would be refused until the loss
    // has been reported once.
    Device().TestCooperativeLevel();
    ASSERT_EQ(Device().Reset(kParameters), Result::Ok);

    // The finished frame is still waiting, so no new scene may begin. Neither the failed Present
    // nor the Reset used it up; the successful Present does, and frees the device for the next
    // scene.
    EXPECT_EQ(Device().BeginScene(), Result::InvalidCall);
    EXPECT_EQ(Device().Present(), Result::Ok);
    EXPECT_EQ(Device().BeginScene(), Result::Ok);
}

TEST_F(DeviceLossTest, ResetReturnsEveryStateToItsDefaultAndUnbindsEverything)
{
    // Everything set from here on differs from its default or binds a resource, so a state that
    // Reset forgets shows up in the comparisons below.
    std::shared_ptr<Texture> target = MakeRenderTarget(4, 4);
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(64, buffer), Result::Ok);
    Device().SetRenderState(RenderState::CullMode, CullNone);
    Device().SetSamplerState(3, SamplerState::MagFilter, FilterLinear);
    Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1);
    Device().SetTransform(TransformState::World, Matrix{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}});
    Device().LightEnable(2, true);
    Device().SetTexture(1, target);
    Device().SetStreamSource(0, buffer, 0, 16);
    Device().SetRenderTarget(0, target);
    Device().SimulateDeviceLoss();
    Device().TestCooperativeLevel();

    // A size of its own shows that the viewport and back buffer follow the new parameters, not
    // those the device was created with.
    const PresentParameters larger{.backBufferWidth = 32, .backBufferHeight = 24};
    ASSERT_EQ(Device().Reset(larger), Result::Ok);

    const DeviceState& state = Device().GetState();
    const DeviceState defaults = DeviceState::Defaults(32, 24);
    EXPECT_EQ(state.renderStates, defaults.renderStates);
    EXPECT_EQ(state.samplerStates, defaults.samplerStates);
    EXPECT_EQ(state.stageStates, defaults.stageStates);
    EXPECT_EQ(state.world, Matrix::Identity());
    EXPECT_EQ(state.lightEnabled, defaults.lightEnabled);
    EXPECT_EQ(state.textures[1], nullptr);
    EXPECT_EQ(state.streams[0].buffer, nullptr);
    // A null render target stands for the back buffer, which is why the viewport is expected to be
    // 32 by 24 and not the 4 by 4 of the old target.
    EXPECT_EQ(state.renderTarget, nullptr);
    EXPECT_EQ(state.viewport, (Viewport{0, 0, 32, 24, 0.0f, 1.0f}));
    EXPECT_EQ(Device().GetPresentParameters(), larger);
    Image backBuffer;
    ASSERT_EQ(Device().GetBackBufferData(backBuffer), Result::Ok);
    EXPECT_EQ(backBuffer.width, 32u);
    EXPECT_EQ(backBuffer.height, 24u);
}

TEST_F(DeviceLossTest, ResetIsRefusedInsideAScene)
{
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    // The device is not lost here, so the open scene alone is the reason for the refusal.
    EXPECT_EQ(Device().Reset(kParameters), Result::InvalidCall);
}

} // namespace

/*
 * Draws squares over a back buffer cleared to black, depth 1.0 and stencil 0, then reads single
 * pixels to see which draw survived the depth, stencil and colour-write states. The fixture opens
 * a new device for each test, so no state carries over. A state counts only for the draws after
 * it, so the order of calls matters.
 */
#include "GlDeviceFixture.h"

namespace
{

using namespace platform::gpu;
using GlDepthStencilTest = GlDeviceFixture;

TEST_F(GlDepthStencilTest, TheNearerSquareStays)
{
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed, 0.25f);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kBlue, 0.75f);
    EXPECT_EQ(BackBuffer().At(32, 32), kRed);
}

TEST_F(GlDepthStencilTest, WithoutDepthWritesTheNearerSquareLeavesNoDepth)
{
    // The depth stays at the cleared 1.0, so blue at 0.75 passes although red at 0.25 was drawn
    // nearer.
    ASSERT_EQ(Device().SetRenderState(RenderState::ZWriteEnable, 0), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed, 0.25f);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kBlue, 0.75f);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlue);
}

TEST_F(GlDepthStencilTest, WithoutTheDepthTestTheLaterSquareWins)
{
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kRed, 0.25f);
    ASSERT_EQ(Device().SetRenderState(RenderState::ZEnable, ZBufferOff), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kBlue, 0.75f);
    EXPECT_EQ(BackBuffer().At(32, 32), kBlue);
}

TEST_F(GlDepthStencilTest, TheStencilMasksWhereASquareWasDrawn)
{
    ASSERT_EQ(Device().SetRenderState(RenderState::StencilEnable, 1), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::StencilRef, 1), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::StencilPass, StencilOpReplace), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ColorWriteEnable, 0), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ZWriteEnable, 0), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 0.0f, -1.0f, kWhite); // the left half

    ASSERT_EQ(Device().SetRenderState(RenderState::ColorWriteEnable, ColorWriteAll), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::StencilFunc, CompareEqual), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::StencilPass, StencilOpKeep), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kGreen);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(16, 32), kGreen);
    // The mask draw covered x from 0 to 31 and put 1 there. At x = 48 the stencil is still 0,
    // which does not equal the reference 1, so green is rejected.
    EXPECT_EQ(image.At(48, 32), kBlack);
}

TEST_F(GlDepthStencilTest, AColourWriteMaskKeepsTheOtherChannels)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlue, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ColorWriteEnable, ColorWriteRed), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 1.0f, -1.0f, kWhite);
    // White would set every channel, but only red gets through: 0xFF0000FF becomes 0xFFFF00FF,
    // with green still 00.
    EXPECT_EQ(BackBuffer().At(32, 32), 0xFFFF00FFu);
}

} // namespace

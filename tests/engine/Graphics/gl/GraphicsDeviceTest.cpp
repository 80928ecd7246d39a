/*
 * Runs the graphics object on a real OpenGL device, checking its size after creation and its
 * recovery from a simulated loss.
 */
#include "GlGraphics.h"

TEST_F(GlGraphics, CreatesItsDeviceInTheModeOfItsAdapter)
{
    EXPECT_EQ(Graphics().GetWidth(), kSize);
    EXPECT_EQ(Graphics().GetHeight(), kSize);
    EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, static_cast<uint32_t>(kSize));
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 0);
}

TEST_F(GlGraphics, ALostDeviceComesBackThroughReset)
{
    Device().SimulateDeviceLoss();
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 1);
    // The answer moves from 1 to 2 on the second query without any reset in between; ResetDevice
    // then brings it back to 0.
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 2);
    ASSERT_TRUE(Graphics().ResetDevice());
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 0);
    EXPECT_EQ(Graphics().GetVertexBinding(), Corvath::CVertexBinding{});

    Graphics().Clear(0xFFFFFFFF);
    ASSERT_TRUE(Graphics().BeginScene());
    // Read before Present, after which the back buffer's contents are no longer guaranteed.
    platform::gpu::Image image;
    ASSERT_EQ(Device().GetBackBufferData(image), platform::gpu::Result::Ok);
    EXPECT_EQ(image.At(10, 10), 0xFF000000u) << "the reset device clears and draws again";
    EXPECT_TRUE(Graphics().EndScene());
    EXPECT_TRUE(Graphics().Present());
}

/*
 * Drives a recording device through the cycle of BeginScene, EndScene and Present, and checks
 * which calls are refused in which state and what the back and front buffers hold afterwards. The
 * fixture makes a new device for each test, and its FinishFrame leaves a scene ended but not yet
 * presented, the state on which the refusals turn. Clears are made outside a scene, and their
 * effect is read back as an image.
 */
#include "RecordingDeviceFixture.h"

#include <algorithm>

namespace
{

using namespace platform::gpu;
using FrameTest = RecordingDeviceFixture;

bool EveryPixelIs(const Image& image, Color color)
{
    // An image without pixels fails, because all_of is true for an empty range and would let an
    // empty read-back pass.
    return !image.pixels.empty() &&
           std::ranges::all_of(image.pixels, [color](Color pixel) { return pixel == color; });
}

TEST_F(FrameTest, BeginSceneIsRefusedWhileAFinishedFrameWaitsForPresent)
{
    ASSERT_EQ(Device().Clear(ClearTarget, 0xFF00FF00, 1.0f, 0), Result::Ok);
    FinishFrame();

    EXPECT_EQ(Device().BeginScene(), Result::InvalidCall);
    // No scene began: there is none to end, and the frame is still the one drawn.
    EXPECT_EQ(Device().EndScene(), Result::InvalidCall);
    Image backBuffer;
    ASSERT_EQ(Device().GetBackBufferData(backBuffer), Result::Ok);
    EXPECT_TRUE(EveryPixelIs(backBuffer, 0xFF00FF00));

    ASSERT_EQ(Device().Present(), Result::Ok);
    // Present has used up the finished frame, so the call refused above is now accepted.
    EXPECT_EQ(Device().BeginScene(), Result::Ok);
}

TEST_F(FrameTest, PresentWithoutAFinishedFrameIsRefused)
{
    EXPECT_EQ(Device().Present(), Result::InvalidCall);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    // An open scene is not a finished frame: Present is accepted once EndScene has run, and then
    // one time only.
    EXPECT_EQ(Device().Present(), Result::InvalidCall);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    EXPECT_EQ(Device().Present(), Result::Ok);
    EXPECT_EQ(Device().Present(), Result::InvalidCall);
}

TEST_F(FrameTest, PresentShowsTheFinishedFrame)
{
    Image front;
    ASSERT_EQ(Device().GetFrontBufferData(front), Result::Ok);
    // Before the first Present the front buffer already reads as opaque black.
    EXPECT_TRUE(EveryPixelIs(front, 0xFF000000));

    ASSERT_EQ(Device().Clear(ClearTarget, 0xFF123456, 1.0f, 0), Result::Ok);
    FinishFrame();
    ASSERT_EQ(Device().GetFrontBufferData(front), Result::Ok);
    EXPECT_TRUE(EveryPixelIs(front, 0xFF000000)) << "shown before Present";

    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().GetFrontBufferData(front), Result::Ok);
    EXPECT_EQ(front.width, kWidth);
    EXPECT_EQ(front.height, kHeight);
    EXPECT_TRUE(EveryPixelIs(front, 0xFF123456));
}

TEST_F(FrameTest, ClearStaysInsideTheViewportAndTheScissorRectangle)
{
    ASSERT_EQ(Device().SetViewport({2, 1, 10, 6, 0.0f, 1.0f}), Result::Ok);
    ASSERT_EQ(Device().SetScissorRect({0, 0, 4, 3}), Result::Ok);
    ASSERT_EQ(Device().SetRenderState(RenderState::ScissorTestEnable, 1), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, 0xFFFFFFFF, 1.0f, 0), Result::Ok);

    Image image;
    ASSERT_EQ(Device().GetBackBufferData(image), Result::Ok);
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        for (uint32_t x = 0; x < kWidth; ++x)
        {
            // The viewport starts at 2,1 and the scissor rectangle stops before 4,3, so their
            // overlap is columns 2 and 3 of rows 1 and 2: four white pixels, the rest still black.
            const bool cleared = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(image.At(x, y), cleared ? 0xFFFFFFFF : 0xFF000000) << x << "," << y;
        }
    }
}

TEST_F(FrameTest, DrawingIsOnlyTakenInsideAScene)
{
    const VertexElement position{0, 0, DeclFloat3, VertexUsagePosition, 0};
    std::shared_ptr<VertexDeclaration> declaration;
    ASSERT_EQ(Device().CreateVertexDeclaration({&position, 1}, declaration), Result::Ok);
    ASSERT_EQ(Device().SetVertexDeclaration(declaration), Result::Ok);
    // Nine floats are three positions of 12 bytes, the stride passed below. With the declaration
    // already set, the two draws differ only in whether a scene is open.
    const float triangle[9] = {};

    EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle, 12), Result::InvalidCall);
    ASSERT_EQ(Device().BeginScene(), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle, 12), Result::Ok);
    EXPECT_EQ(Device().BeginScene(), Result::InvalidCall) << "scenes do not nest";
}

} // namespace

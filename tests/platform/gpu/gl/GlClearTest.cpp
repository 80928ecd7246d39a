/*
 * Clears the back buffer of a GL device and reads it back, first as a whole in several colours and
 * then inside a smaller viewport.
 */
#include "GlDeviceFixture.h"

#include <algorithm>

namespace
{

using namespace platform::gpu;

class GlClearTest : public GlDeviceFixture, public ::testing::WithParamInterface<Color>
{
};

TEST_P(GlClearTest, FillsEveryPixelOfTheBackBuffer)
{
    // Clears colour, depth and stencil in one call; only the colour is read back.
    ASSERT_EQ(Device().Clear(ClearTarget | ClearZBuffer | ClearStencil, GetParam(), 1.0f, 0), Result::Ok);

    const Image image = BackBuffer();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_TRUE(std::ranges::all_of(image.pixels, [](Color pixel) { return pixel == GetParam(); }));
}

INSTANTIATE_TEST_SUITE_P(Colors, GlClearTest, ::testing::Values(kBlack, kRed, kGreen, kBlue, 0xFF123456u),
                         ColorName);

using GlClearAreaTest = GlDeviceFixture;

TEST_F(GlClearAreaTest, ClearsOnlyTheViewport)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().SetViewport({0, 0, 16, 8, 0.0f, 1.0f}), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, kWhite, 1.0f, 0), Result::Ok);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(0, 0), kWhite);
    // The viewport covers columns 0 to 15 and rows 0 to 7 from the top. This is its last pixel,
    // and the two below are one column and one row outside, so an edge off by one or a flipped y
    // axis shows.
    EXPECT_EQ(image.At(15, 7), kWhite);
    EXPECT_EQ(image.At(16, 7), kBlack);
    EXPECT_EQ(image.At(15, 8), kBlack);
}

} // namespace

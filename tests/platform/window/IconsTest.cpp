/*
 * Checks icon registration and its use on a window. A table of sizes and pixel counts drives
 * RegisterIcon, and the later tests call SetWindowIcon with a registered id, an unknown id and no
 * window.
 */
#include "platform/window/Icons.h"

#include "WindowFixture.h"

namespace
{

struct IconCase
{
    const char* name;
    int width;
    int height;
    // Kept apart from the width and height so that a case can disagree with them.
    size_t pixelCount;
    bool accepted;
};

class RegisterIconTest : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(RegisterIconTest, AcceptsOnlyPixelsThatFillTheSize)
{
    const IconCase& icon = GetParam();
    platform::IconImage image{icon.width, icon.height, std::vector<uint32_t>(icon.pixelCount, 0xFF336699u)};
    EXPECT_EQ(platform::RegisterIcon(500, std::move(image)), icon.accepted);
}

// Comparing the pixel count with the product alone is not enough: -2 by -2 gives 4 and 0 by 0
// gives 0, both matching their counts, yet both must be refused.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RegisterIconTest,
    ::testing::Values(IconCase{"Square", 16, 16, 256, true}, IconCase{"Wide", 4, 2, 8, true},
                      IconCase{"TooFewPixels", 16, 16, 255, false}, IconCase{"TooManyPixels", 2, 2, 5, false},
                      IconCase{"NoSize", 0, 0, 0, false}, IconCase{"NegativeSize", -2, -2, 4, false}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

using WindowIconTest = WindowFixture;

TEST_F(WindowIconTest, ARegisteredIconIsSet)
{
    ASSERT_TRUE(platform::RegisterIcon(101, {2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0x00000000u}}));
    EXPECT_TRUE(platform::SetWindowIcon(m_Window, 101));
}

TEST_F(WindowIconTest, AMissingIconChangesNothing)
{
    EXPECT_FALSE(platform::SetWindowIcon(m_Window, 4242));
}

TEST(IconWithoutWindowTest, NeedsALiveWindow)
{
    // The icon is registered first, so the missing window is what makes the next call fail.
    ASSERT_TRUE(platform::RegisterIcon(102, {1, 1, {0xFFFFFFFFu}}));
    EXPECT_FALSE(platform::SetWindowIcon(nullptr, 102));
}

} // namespace

#include "Graphics/DXGraphics.h"
#include "Graphics/DisplayMode.h"
#include "Graphics/DisplayModeSearch.h"
#include "Graphics/GraphicsAdapter.h"

#include <gtest/gtest.h>

namespace
{

struct WindowedSize
{
    int32_t width;
    int32_t height;
};

class ConfiguredWindowedSize : public ::testing::TestWithParam<WindowedSize>
{
};

// The displays of the machine, as the game lists them at start-up: a windowed size that fits the desktop is
// offered in a 32-bit kind even when the display reports only its own mode, as Xvfb does.
TEST_P(ConfiguredWindowedSize, IsFoundOnTheFirstAdapterInATrueColourKind)
{
    Corvath::CDXGraphics graphics;
    ASSERT_TRUE(graphics.Initialize());
    ASSERT_GE(graphics.GetAdapterCount(), 1);
    const Corvath::IGraphicsAdapter* const adapter = graphics.GetAdapter(0);
    const Corvath::DisplayMode* const mode =
        adapter->FindMode(GetParam().width, GetParam().height, Corvath::ThirtyTwoBitKindRequest, 60);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->width, GetParam().width);
    EXPECT_EQ(mode->height, GetParam().height);
    EXPECT_TRUE(Corvath::IsTrueColorMode(mode->formatKind));
}

INSTANTIATE_TEST_SUITE_P(GameWindow, ConfiguredWindowedSize,
                         ::testing::Values(WindowedSize{800, 600}, WindowedSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowedSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace

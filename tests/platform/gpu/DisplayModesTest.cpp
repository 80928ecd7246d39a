/*
 * Checks how the list of display modes is built from the reported modes, the desktop mode and a
 * wanted format. Modes of other formats drop out, repeated ones merge, the rest is sorted, and
 * common window sizes that fit the desktop are added.
 */
#include "platform/gpu/DisplayModes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform::gpu
{
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DisplayMode.
void PrintTo(const DisplayMode& mode, std::ostream* out)
{
    *out << mode.width << "x" << mode.height << "@" << mode.refreshRate << " format "
         << static_cast<uint32_t>(mode.format);
}
} // namespace platform::gpu

namespace
{

using namespace platform::gpu;

TEST(DisplayModesTest, AOneModeDisplayAlsoOffersTheWindowedSizesThatFit)
{
    // The added sizes take over the desktop's refresh rate, here 0, and the desktop itself is
    // listed once.
    const DisplayMode desktop{1280, 1024, 0, Format::X8R8G8B8};
    const std::vector<DisplayMode> expected = {
        {640, 480, 0, Format::X8R8G8B8},  {800, 600, 0, Format::X8R8G8B8},   {1024, 768, 0, Format::X8R8G8B8},
        {1152, 864, 0, Format::X8R8G8B8}, {1280, 720, 0, Format::X8R8G8B8},  {1280, 800, 0, Format::X8R8G8B8},
        {1280, 960, 0, Format::X8R8G8B8}, {1280, 1024, 0, Format::X8R8G8B8},
    };
    EXPECT_EQ(ListDisplayModes({desktop}, desktop, Format::X8R8G8B8), expected);
}

TEST(DisplayModesTest, KeepsTheReportedModesOfTheFormatInOrder)
{
    // The 75 Hz mode moves behind the 60 Hz one, the second 800x600 disappears, and 640x480 is
    // added at the desktop's 60.
    const DisplayMode desktop{1024, 768, 60, Format::X8R8G8B8};
    const std::vector<DisplayMode> reported = {
        {1024, 768, 75, Format::X8R8G8B8}, {1024, 768, 60, Format::X8R8G8B8}, {800, 600, 60, Format::R5G6B5},
        {800, 600, 60, Format::X8R8G8B8},  {800, 600, 60, Format::X8R8G8B8},
    };
    const std::vector<DisplayMode> expected = {
        {640, 480, 60, Format::X8R8G8B8},
        {800, 600, 60, Format::X8R8G8B8},
        {1024, 768, 60, Format::X8R8G8B8},
        {1024, 768, 75, Format::X8R8G8B8},
    };
    EXPECT_EQ(ListDisplayModes(reported, desktop, Format::X8R8G8B8), expected);
}

TEST(DisplayModesTest, WindowedSizesComeOnlyInTheDesktopsFormat)
{
    // The wanted format is not the desktop's, so only the reported 640x480 remains.
    const DisplayMode desktop{800, 600, 60, Format::X8R8G8B8};
    const std::vector<DisplayMode> reported = {{640, 480, 60, Format::R5G6B5}, desktop};
    EXPECT_EQ(ListDisplayModes(reported, desktop, Format::R5G6B5),
              (std::vector<DisplayMode>{{640, 480, 60, Format::R5G6B5}}));
}

} // namespace

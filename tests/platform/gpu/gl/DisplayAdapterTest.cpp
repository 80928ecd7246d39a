/*
 * Queries the machine's own display adapters, so it needs at least one with a desktop in X8R8G8B8.
 * The desktop mode is read first and then looked for in the mode list.
 */
#include "platform/gpu/DisplayModes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace platform::gpu;

TEST(DisplayAdapterTest, TheDisplayOffersItsDesktopAndTheSmallestWindowedSize)
{
    ASSERT_GE(GetAdapterCount(), 1u);
    DisplayMode desktop;
    ASSERT_TRUE(GetAdapterDesktopMode(0, desktop));
    ASSERT_EQ(desktop.format, Format::X8R8G8B8);

    const std::vector<DisplayMode> modes = GetAdapterModes(0, Format::X8R8G8B8);
    const auto offers = [&modes](uint32_t width, uint32_t height)
    {
        return std::ranges::any_of(modes, [=](const DisplayMode& mode)
                                   { return mode.width == width && mode.height == height; });
    };
    EXPECT_TRUE(offers(desktop.width, desktop.height));
    EXPECT_TRUE(offers(640, 480));
    // The order is checked by width alone; modes of equal width may come in any order of height.
    EXPECT_TRUE(std::ranges::is_sorted(modes, {}, &DisplayMode::width));
}

TEST(DisplayAdapterTest, AnAdapterThatDoesNotExistHasNoModes)
{
    // Adapters are numbered from 0, so the count itself is the first index without an adapter.
    const uint32_t missing = GetAdapterCount();
    DisplayMode mode;
    EXPECT_FALSE(GetAdapterDesktopMode(missing, mode));
    EXPECT_TRUE(GetAdapterModes(missing, Format::X8R8G8B8).empty());
    EXPECT_EQ(GetAdapterDescription(missing), "");
}

} // namespace

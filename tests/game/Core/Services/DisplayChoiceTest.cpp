/*
 * Runs ChooseDisplay against made-up adapters and mode lists, so the outcome does not depend on
 * the display of the machine running the tests. GraphicsWithAdapters builds a graphics object from
 * two callbacks: one refuses to make a device, the other fills the adapter list. Each row of the
 * first table then fills a SGameConfig, passes both to ChooseDisplay and compares the returned
 * choice as well as the configuration, which the call rewrites in place. The second test covers
 * the inputs for which no choice comes back.
 */
#include "Core/Services/DisplayModeChoice.h"

#include "Vandek/GameConfig.h"

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using platform::gpu::Format;

// A graphics object whose adapters offer the given modes (the same list on each); it makes no device.
std::unique_ptr<Corvath::CDXGraphics> GraphicsWithAdapters(int adapters,
                                                           std::vector<platform::gpu::DisplayMode> modes)
{
    Corvath::SGraphicsPlatform platform;
    // The device pointer is left untouched and DeviceLost returned. Initialize is still expected
    // to succeed further down, so listing adapters must not depend on having a device.
    platform.makeDevice = [](Corvath::CSystem*, const platform::gpu::PresentParameters&,
                             std::unique_ptr<platform::gpu::Device>&)
    { return platform::gpu::Result::DeviceLost; };
    // Both captures are copies because the callback is moved into the graphics object and outlives
    // this function's parameters.
    platform.listAdapters = [adapters, modes](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& list)
    {
        for (int i = 0; i < adapters; ++i)
        {
            auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
            // Modes are handed out per format, so a list holding only R5G6B5 modes answers a query
            // for X8R8G8B8 with an empty vector. That is how the rows below describe a machine
            // without true colour.
            adapter->Initialize(static_cast<uint32_t>(i), "fixed modes",
                                [modes](const Format format)
                                {
                                    std::vector<platform::gpu::DisplayMode> offered;
                                    for (const platform::gpu::DisplayMode& mode : modes)
                                    {
                                        if (mode.format == format)
                                        {
                                            offered.push_back(mode);
                                        }
                                    }
                                    return offered;
                                });
            list.push_back(std::move(adapter));
        }
        return true;
    };
    auto graphics = std::make_unique<Corvath::CDXGraphics>(std::move(platform));
    // An ASSERT cannot be used here, since it returns without a value and this function has to
    // return the graphics object.
    EXPECT_TRUE(graphics->Initialize());
    return graphics;
}

// The rows fill this by position, so the field order matters: {1, 1024, 768, 32, 60} is adapter 1
// at 1024x768, 32 bits, 60 Hz.
struct Configured
{
    int32_t adapter;
    uint32_t width, height, depth, refresh;
};

TEST(DisplayChoice, FallsBackToWhatTheMachineOffers)
{
    const std::vector<platform::gpu::DisplayMode> trueColour = {{800, 600, 60, Format::X8R8G8B8},
                                                                {1024, 768, 60, Format::X8R8G8B8},
                                                                {1280, 1024, 75, Format::X8R8G8B8}};
    const std::vector<platform::gpu::DisplayMode> highColour = {{800, 600, 60, Format::R5G6B5},
                                                                {1024, 768, 60, Format::R5G6B5}};
    // The recorded depth comes from the mode that was found, not from the wish. With a wish of
    // 1024x768x16 and only X8R8G8B8 modes on offer, the same size in 32 bits is not taken: the
    // result is 800x600 with depth 32. With only R5G6B5 modes, a 32-bit wish ends at 800x600 with
    // depth 16.
    const struct
    {
        const char* what;
        int adapters;
        std::vector<platform::gpu::DisplayMode> modes;
        Configured configured;
        Configured recorded; // in the configuration afterwards
        // Width of the returned mode, checked apart from the configuration so that the two cannot
        // drift from each other unnoticed.
        int32_t chosenWidth;
    } cases[] = {
        {"the configured mode on the configured adapter",
         2,
         trueColour,
         {1, 1024, 768, 32, 60},
         {1, 1024, 768, 32, 60},
         1024},
        {"an adapter that does not exist gives adapter 0 at 800x600x32@60",
         2,
         trueColour,
         {5, 1280, 1024, 32, 75},
         {0, 800, 600, 32, 60},
         800},
        {"a negative adapter does not exist either",
         1,
         trueColour,
         {-1, 1024, 768, 32, 60},
         {0, 800, 600, 32, 60},
         800},
        {"a mode that is not offered gives 800x600@60",
         1,
         trueColour,
         {0, 1600, 1200, 32, 60},
         {0, 800, 600, 32, 60},
         800},
        {"a 16-bit desktop in a true-colour mode records 32",
         1,
         trueColour,
         {0, 1024, 768, 16, 60},
         {0, 800, 600, 32, 60},
         800},
        {"a 16-bit desktop in a 16-bit mode records 16",
         1,
         highColour,
         {0, 1024, 768, 16, 60},
         {0, 1024, 768, 16, 60},
         1024},
        {"a 32-bit wish on a 16-bit machine falls back and records 16",
         1,
         highColour,
         {0, 1024, 768, 32, 60},
         {0, 800, 600, 16, 60},
         800},
    };
    for (const auto& c : cases)
    {
        const auto graphics = GraphicsWithAdapters(c.adapters, c.modes);
        // A new configuration for each row, because ChooseDisplay writes its result into it and
        // would otherwise carry one row's outcome into the next.
        SGameConfig config;
        config.m_Adapter = c.configured.adapter;
        config.m_Width = c.configured.width;
        config.m_Height = c.configured.height;
        config.m_ColorDepth = c.configured.depth;
        config.m_RefreshRate = c.configured.refresh;
        const std::optional<SDisplayChoice> choice = ChooseDisplay(*graphics, config);
        // Stops the test on an empty result, since the lines below dereference the optional.
        ASSERT_TRUE(choice.has_value()) << c.what;
        EXPECT_EQ(choice->adapter, c.recorded.adapter) << c.what;
        EXPECT_EQ(choice->mode.width, c.chosenWidth) << c.what;
        EXPECT_EQ(config.m_Adapter, c.recorded.adapter) << c.what;
        EXPECT_EQ(config.m_Width, c.recorded.width) << c.what;
        EXPECT_EQ(config.m_Height, c.recorded.height) << c.what;
        EXPECT_EQ(config.m_ColorDepth, c.recorded.depth) << c.what;
        EXPECT_EQ(config.m_RefreshRate, c.recorded.refresh) << c.what;
    }
}

TEST(DisplayChoice, NothingWithoutAnAdapterOrEvenTheSafeMode)
{
    // The first row has a usable mode but no adapter to offer it; the second has an adapter whose
    // modes lie on either side of 800x600, and neither is accepted as a substitute.
    const struct
    {
        const char* what;
        int adapters;
        std::vector<platform::gpu::DisplayMode> modes;
    } cases[] = {
        {"no adapter", 0, {{800, 600, 60, Format::X8R8G8B8}}},
        {"no 800x600", 1, {{1024, 768, 60, Format::X8R8G8B8}, {640, 480, 60, Format::X8R8G8B8}}},
    };
    for (const auto& c : cases)
    {
        const auto graphics = GraphicsWithAdapters(c.adapters, c.modes);
        SGameConfig config;
        // 1600x1200 is in neither list, so the wish itself cannot be met and only the 800x600
        // fallback could give a result.
        config.m_Width = 1600;
        config.m_Height = 1200;
        EXPECT_FALSE(ChooseDisplay(*graphics, config).has_value()) << c.what;
    }
}

} // namespace

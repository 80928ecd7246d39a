/*
 * Checks that DisplaySizeOf reports the device's size when it is given a graphics object and the
 * configured width and height when the pointer is null.
 */
#include "Core/Services/DisplaySize.h"

#include "Vandek/GameConfig.h"

#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{

struct SDisplaySizeCase
{
    const char* name;
    bool withGraphics;
    uint32_t configWidth;
    uint32_t configHeight;
    SDisplaySize expected;
};

// The recording device is 800x600; the configured mode differs from it so that each row shows which one
// was taken.
const SDisplaySizeCase kDisplaySizeCases[] = {
    {"the device's size while there is a graphics object", true, 1024, 768, {800, 600}},
    {"the device's size even when the configured mode is empty", true, 0, 0, {800, 600}},
    {"the configured mode without a graphics object", false, 1024, 768, {1024, 768}},
    {"another configured mode without a graphics object", false, 640, 480, {640, 480}},
};

class DisplaySizeTest : public RecordingGraphics
{
};

TEST_F(DisplaySizeTest, ScreensLayOutOnTheDeviceWhileThereIsOneAndOnTheConfiguredModeWithout)
{
    for (const SDisplaySizeCase& row : kDisplaySizeCases)
    {
        // The expectations below carry no message of their own, so the trace is what names the
        // failing row.
        SCOPED_TRACE(row.name);
        SGameConfig config;
        config.m_Width = row.configWidth;
        config.m_Height = row.configHeight;
        // The configuration is passed in both cases. The row with 0x0 shows that an empty
        // configured mode has no effect while a device is there.
        const SDisplaySize size = DisplaySizeOf(row.withGraphics ? &Graphics() : nullptr, config);
        EXPECT_EQ(size.width, row.expected.width);
        EXPECT_EQ(size.height, row.expected.height);
    }
}

} // namespace

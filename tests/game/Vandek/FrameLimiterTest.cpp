#include "Vandek/FrameLimiter.h"

#include <gtest/gtest.h>

TEST(FrameLimiter, SleepsHalfTheTimeLeftToASixtiethAndBarelyForSlowerFrames)
{
    const struct
    {
        float frameSeconds;
        uint32_t sleepMilliseconds;
    } cases[] = {
        {0.0f, 8},   // (1/60 - 0) * 500 = 8.33
        {0.004f, 6}, // 12.67 ms left
        {0.010f, 3},
        {0.0166f, 0}, // the product is below 1
        {1.0f / 60.0f - 0.001f, 0},
        {1.0f / 60.0f, 0}, // exactly a sixtieth: neither faster nor slower
        {0.020f, 1},       // between 1/60 and 1/30
        {1.0f / 30.0f - 0.0001f, 1},
        {1.0f / 30.0f, 0}, // a slow frame gets no sleep
        {0.040f, 0},
        {0.5f, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FrameLimiterSleepMilliseconds(c.frameSeconds), c.sleepMilliseconds) << c.frameSeconds;
    }
}

#include "Vandek/FrameLimiter.h"

#include <gtest/gtest.h>

TEST(FrameLimiter, SleepsHalfTheTimeLeftToASixtiethAndBarelyForSlowerFrames)
{
    const struct
    {
        double frameSeconds;
        uint32_t sleepMilliseconds;
    } cases[] = {
        {0.0, 8},   // (1/60 - 0) * 500 = 8.33
        {0.004, 6}, // 12.67 ms left
        {1.0 / 60.0 - 0.001, 0},
        {0.02, 1},       // between 1/60 and 1/30
        {1.0 / 30.0, 0}, // a slow frame gets no sleep
        {0.5, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FrameLimiterSleepMilliseconds(c.frameSeconds), c.sleepMilliseconds) << c.frameSeconds;
    }
}

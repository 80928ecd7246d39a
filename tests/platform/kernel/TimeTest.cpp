/*
 * Tests the clocks and Sleep against each other. Elapsed times are only bounded from below,
 * because a busy machine can stretch a sleep without limit. The time source object is checked by
 * reading it between two direct reads of the same clock.
 */
#include "platform/kernel/Time.h"

#include <gtest/gtest.h>

namespace
{

TEST(TimeTest, CounterCountsNanoseconds)
{
    EXPECT_EQ(platform::PerformanceFrequency(), 1'000'000'000);
    EXPECT_EQ(platform::SystemTimeSource().CounterFrequency(), 1'000'000'000);
}

TEST(TimeTest, CounterNeverGoesBack)
{
    int64_t previous = platform::PerformanceCounter();
    for (int i = 0; i < 100'000; ++i)
    {
        const int64_t now = platform::PerformanceCounter();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(TimeTest, SleepLastsAtLeastItsTime)
{
    // Over a second too, so that the whole-second part of the deadline counts.
    for (const uint32_t milliseconds : {25u, 1'005u})
    {
        const int64_t counterBefore = platform::PerformanceCounter();
        const uint32_t ticksBefore = platform::TickCount();
        platform::Sleep(milliseconds);
        // For 1,005 ms the counter must advance by at least 1,005,000,000 ns. The multiplication
        // is done in 64 bits because that would not always fit in 32.
        EXPECT_GE(platform::PerformanceCounter() - counterBefore, int64_t{milliseconds} * 1'000'000);
        EXPECT_GE(platform::TickCount() - ticksBefore, milliseconds);
    }
}

TEST(TimeTest, SystemTimeSourceReadsTheSystemClocks)
{
    const platform::TimeSource& source = platform::SystemTimeSource();
    const int64_t before = platform::PerformanceCounter();
    const int64_t read = source.Counter();
    EXPECT_GE(read, before);
    EXPECT_LE(read, platform::PerformanceCounter());
    const uint32_t ticksBefore = platform::TickCount();
    const uint32_t ticks = source.Ticks();
    // Comparing distances from the first reading keeps the order right when the 32-bit tick count
    // wraps to 0 between the reads.
    EXPECT_LE(ticks - ticksBefore, platform::TickCount() - ticksBefore);
}

TEST(TimeTest, TheCycleCounterMovesOnAcrossASleep)
{
    const uint64_t before = platform::CycleCounter();
    platform::Sleep(2);
    EXPECT_GT(platform::CycleCounter(), before);
}

} // namespace

/*
 * Runs TakeFreeHandle over a table of counters and playing handles: the counter goes up, skips
 * handles still playing, and wraps from the highest 32-bit value to 1, so 0 is not handed out.
 */
#include "Core/SoundEffects/SoundEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

TEST(SoundHandle, HandlesCountUpWrapPastTheHighestToOneAndSkipThoseStillPlaying)
{
    constexpr uint32_t kHighest = std::numeric_limits<uint32_t>::max();
    const struct
    {
        const char* name;
        uint32_t next;
        std::set<uint32_t> playing;
        uint32_t taken;
        // The counter left for the next call, one past the handle taken: from 5 with 5 and 6
        // playing, 7 is taken and 8 remains.
        uint32_t after;
    } cases[] = {
        {"the first", 1, {}, 1, 2},
        {"past one playing", 5, {5, 6}, 7, 8},
        {"the highest", kHighest, {}, kHighest, 1},
        {"the highest playing", kHighest, {kHighest}, 1, 2},
        {"after the highest, one and two playing", kHighest, {kHighest, 1, 2}, 3, 4},
        {"never 0", 0, {}, 1, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy, because TakeFreeHandle advances the counter it is given.
        uint32_t next = c.next;
        EXPECT_EQ(TakeFreeHandle(next, [&](const uint32_t handle) { return c.playing.count(handle) != 0; }),
                  c.taken);
        EXPECT_EQ(next, c.after);
    }
}

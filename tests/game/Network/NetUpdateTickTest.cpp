/*
 * Feeds made-up microsecond times to Advance and checks which frames tick and where the next
 * boundary lands. Boundaries lie on multiples of 50000, so the first call ticks and sets the
 * multiple after its time. The tick object keeps only what earlier calls left, so the order of the
 * times in a row matters.
 */
#include "Network/NetUpdateTick.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct STickRow
{
    const char* m_Name;
    std::vector<uint64_t> m_Times;
    std::vector<bool> m_Ticks;
    uint64_t m_NextBoundary;
};

TEST(NetUpdateTickTest, TicksOncePerBoundaryAndSnapsAfterAClockJump)
{
    constexpr uint64_t kHour = 3600ull * 1000000ull;
    // The late frame at 180000 moves the boundary to 200000, not 230000. A step back to 110000 is
    // less than a tick before 150000 and waits; an hour back realigns at once.
    const STickRow rows[] = {
        {"the first time ticks and aligns", {120000}, {true}, 150000},
        {"frames inside a tick do not tick", {120000, 130000, 149999}, {true, false, false}, 150000},
        {"a late frame keeps the cadence",
         {120000, 180000, 199999, 200000},
         {true, true, false, true},
         250000},
        {"a jump forward by an hour ticks once",
         {120000, 120000 + kHour, 120000 + kHour + 1000, 150000 + kHour},
         {true, true, false, true},
         200000 + kHour},
        {"a jump back by an hour ticks once",
         {kHour + 120000, 120000, 121000, 150000},
         {true, true, false, true},
         200000},
        {"a step back within a tick waits for the boundary",
         {120000, 110000, 150000},
         {true, false, true},
         200000},
    };
    for (const STickRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CNetUpdateTick tick;
        std::vector<bool> ticks;
        for (const uint64_t time : row.m_Times)
        {
            ticks.push_back(tick.Advance(time));
        }
        EXPECT_EQ(ticks, row.m_Ticks);
        EXPECT_EQ(tick.GetNextBoundary(), row.m_NextBoundary);
    }
}

TEST(NetUpdateTickTest, FramesEveryMillisecondTickEveryFiftyMilliseconds)
{
    CNetUpdateTick tick;
    int ticks = 0;
    // Ticks fall at 1000, then at 50000, 100000 and on to 500000.
    for (uint64_t time = 1000; time <= 1000 + 10 * CNetUpdateTick::kTickMicroseconds; time += 1000)
    {
        ticks += tick.Advance(time) ? 1 : 0;
    }
    // The first frame and then one per tick after it.
    EXPECT_EQ(ticks, 11);
}

} // namespace

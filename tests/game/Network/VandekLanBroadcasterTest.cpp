/*
 * Drives the LAN search timer with a stepped clock and checks when it queries and when it ages the
 * game list, then checks the limit on answers to such queries. The broadcaster's two callbacks
 * only note the time, so the sizes of the two lists tell how often each ran. The clock moves only
 * in Run, which makes the counts exact.
 */
#include "Network/VandekLanBroadcaster.h"
#include "Network/LanAnswerLimit.h"
#include "VandekNetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class VandekLanBroadcasterTest : public ::testing::Test
{
protected:
    // Steps the clock in tenths of a second over the span.
    void Run(double seconds)
    {
        // Adding a half rounds to the nearest step: 9.05 seconds become 91 steps, or 9.1 seconds,
        // which lies clear of the fire due at 9.
        for (int step = 0; step < static_cast<int>(seconds * 10.0 + 0.5); ++step)
        {
            m_Time.Advance(0.1);
            m_Clock.Update();
        }
    }

    SteppedTimeSource m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    std::vector<double> m_Queries;
    std::vector<double> m_Ages;
    VandekLanBroadcaster m_Broadcaster{m_Clock, [this] { m_Queries.push_back(m_Clock.m_Time); },
                                       [this](double now) { m_Ages.push_back(now); }};
};

TEST_F(VandekLanBroadcasterTest, SearchingQueriesAtOnceThenEveryThreeSeconds)
{
    m_Clock.Update();
    m_Broadcaster.SetSearching(true);
    Run(9.05);
    // One query at once and one each near 3, 6 and 9 seconds; the first comes from SetSearching
    // and not from a fire, so it ages nothing.
    ASSERT_EQ(m_Queries.size(), 4u);
    for (size_t index = 1; index < m_Queries.size(); ++index)
    {
        // A fire can only land on a clock step, so a gap may be off by one step of 0.1.
        EXPECT_NEAR(m_Queries[index] - m_Queries[index - 1], VandekLanBroadcaster::kQuerySeconds, 0.11);
    }
    EXPECT_EQ(m_Ages.size(), 3u) << "each fire ages the list";
    m_Broadcaster.SetSearching(true);
    EXPECT_EQ(m_Queries.size(), 4u) << "searching again while searching sends nothing more";
}

TEST_F(VandekLanBroadcasterTest, SwitchedOffItStopsAfterTheFireAlreadyScheduled)
{
    m_Clock.Update();
    m_Broadcaster.SetSearching(true);
    Run(1.0);
    m_Broadcaster.SetSearching(false);
    EXPECT_TRUE(m_Broadcaster.IsScheduled());
    Run(12.0);
    EXPECT_EQ(m_Queries.size(), 1u);
    EXPECT_EQ(m_Ages.size(), 1u) << "the scheduled fire still ages the list, and none follows";
    EXPECT_FALSE(m_Broadcaster.IsScheduled());
}

TEST_F(VandekLanBroadcasterTest, ACancelledFireClearsTheFlags)
{
    m_Clock.Update();
    m_Broadcaster.SetSearching(true);
    ASSERT_TRUE(m_Broadcaster.IsScheduled());
    m_Broadcaster.AddRef(); // the fire a cancelling clock makes, outside its queue
    // Called with 1, the fire neither queries nor ages; the one query counted below is that of
    // SetSearching.
    EXPECT_EQ(m_Broadcaster.Fire(1, 0), 1);
    m_Broadcaster.Release();
    EXPECT_FALSE(m_Broadcaster.IsSearching());
    EXPECT_FALSE(m_Broadcaster.IsScheduled());
    EXPECT_EQ(m_Queries.size(), 1u);
    EXPECT_TRUE(m_Ages.empty());
}

TEST(LanAnswerLimitTest, OneAnswerASecondToAnAddressAndABoundInAll)
{
    LanAnswerLimit limit;
    EXPECT_TRUE(limit.Allow(1, 10.0));
    EXPECT_FALSE(limit.Allow(1, 10.5));
    EXPECT_TRUE(limit.Allow(2, 10.5));
    // A full second after the answer at 10.0 is enough; the refused try at 10.5 does not push it
    // back.
    EXPECT_TRUE(limit.Allow(1, 11.0));
    // A flood from many addresses within one second.
    uint32_t allowed = 0;
    // The thousand addresses ask once each between 20.0 and 20.4995, so the limit per address
    // never applies and only the total can refuse.
    for (uint32_t address = 100; address < 1100; ++address)
    {
        allowed += limit.Allow(address, 20.0 + (address - 100) * 0.0005) ? 1 : 0;
    }
    EXPECT_EQ(allowed, LanAnswerLimit::kAnswersPerSecond);
    EXPECT_TRUE(limit.Allow(5000, 21.0)) << "the next second has room again";
}

} // namespace

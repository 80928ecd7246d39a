/*
 * Feeds single missions into a profile's running totals and checks the sums and the records
 * derived from them. A mission is an array of default statistics with a few entries set, and
 * AccumulateStatistics adds it to the profile, then works out ratios such as accuracy from the new
 * totals. The other tests take the edges: ratios with nothing to divide by and a counter at its
 * largest value.
 */
#include "ProfileManager/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using Statistics = std::array<SProfileStatistic, SPlayerProfile::kStatisticCount>;

SPlayerProfile NewProfile()
{
    SPlayerProfile profile;
    profile.Reset(0);
    return profile;
}

} // namespace

TEST(ProfileStatistics, AMissionAddsItsCountsAndTheDerivedRecordsFollowTheTotals)
{
    SPlayerProfile profile = NewProfile();
    Statistics mission = DefaultStatistics();
    mission[STAT_SHOTS_HIT].m_Integer = 30;
    mission[STAT_SHOTS_MISSED].m_Integer = 10;
    mission[STAT_DAMAGE_DEALT].m_Real = 120.0f;
    mission[STAT_DISTANCE_TRAVELLED].m_Real = 300.0f;
    mission[STAT_DEGREES_TURNED].m_Real = 90.0f;
    mission[STAT_PLAY_TIME].m_Real = 60.0f;
    mission[STAT_MISSIONS_PASSED].m_Integer = 1;
    AccumulateStatistics(mission, profile);
    // The same mission is added again as a failure, so its other counts double: 60 hits of 80
    // shots give 0.75. Over 120 seconds, 240 damage gives 2, a distance of 600 gives 5 and 180
    // degrees give 1.5. One success in two missions gives 0.5.
    mission[STAT_MISSIONS_PASSED].m_Integer = 0;
    mission[STAT_MISSIONS_FAILED].m_Integer = 1;
    AccumulateStatistics(mission, profile);

    const Statistics& totals = profile.m_Statistics;
    EXPECT_EQ(totals[STAT_SHOTS_HIT].m_Integer, 60);
    EXPECT_EQ(totals[STAT_TOTAL_SHOTS].m_Integer, 80);
    EXPECT_FLOAT_EQ(totals[STAT_ACCURACY].m_Real, 0.75f);
    EXPECT_FLOAT_EQ(totals[STAT_AVERAGE_DAMAGE_DEALT].m_Real, 2.0f);
    EXPECT_FLOAT_EQ(totals[STAT_AVERAGE_SPEED].m_Real, 5.0f);
    EXPECT_FLOAT_EQ(totals[STAT_AVERAGE_TURN_RATE].m_Real, 1.5f);
    EXPECT_EQ(totals[STAT_TOTAL_MISSIONS].m_Integer, 2);
    EXPECT_FLOAT_EQ(totals[STAT_MISSION_SUCCESS].m_Real, 0.5f);
}

TEST(ProfileStatistics, WithoutPlayTimeOrShotsOrMissionsTheRatiosAreZeroNotNaN)
{
    SPlayerProfile profile = NewProfile();
    Statistics mission = DefaultStatistics();
    // These three are set while play time stays at zero, so a plain division would give infinity.
    // Shots and missions would give zero over zero, which is NaN.
    mission[STAT_DAMAGE_DEALT].m_Real = 5.0f;
    mission[STAT_DISTANCE_TRAVELLED].m_Real = 3.0f;
    mission[STAT_DEGREES_TURNED].m_Real = 2.0f;
    AccumulateStatistics(mission, profile);
    for (const size_t derived : {STAT_AVERAGE_DAMAGE_DEALT, STAT_ACCURACY, STAT_AVERAGE_SPEED,
                                 STAT_AVERAGE_TURN_RATE, STAT_MISSION_SUCCESS})
    {
        SCOPED_TRACE(derived);
        EXPECT_EQ(profile.m_Statistics[derived].m_Real, 0.0f);
    }
}

TEST(ProfileStatistics, TotalsReadFromAFileWrapInsteadOfOverflowing)
{
    SPlayerProfile profile = NewProfile();
    profile.m_Statistics[STAT_SHOTS_HIT].m_Integer = std::numeric_limits<int32_t>::max();
    Statistics mission = DefaultStatistics();
    mission[STAT_SHOTS_HIT].m_Integer = 1;
    AccumulateStatistics(mission, profile);
    // Adding 1 to 2147483647 must give -2147483648. Signed overflow is undefined in C++, so the
    // sum may not be formed as a plain signed addition.
    EXPECT_EQ(profile.m_Statistics[STAT_SHOTS_HIT].m_Integer, std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(std::isnan(profile.m_Statistics[STAT_ACCURACY].m_Real));
}

/*
 * Feeds chosen pairs of round-trip times, in microseconds, to a clock estimator and checks when it
 * yields a latency in seconds and how many samples it keeps. An accepted exchange adds two
 * samples. Once more than six are new, the estimator forms a mean, leaves out samples far from it
 * and trims a long history. Samples carry over between calls, so each test starts with its own
 * estimator and the order of exchanges matters.
 */
#include "Network/NetClockEstimator.h"
#include "TextLogCapture.h"

#include <gtest/gtest.h>

namespace Corvath
{

namespace
{

TEST(NetClockEstimator, RoundTripsThatDifferByMoreThanATenthOfASecondAreDiscarded)
{
    NetClockEstimator estimator;
    // The pair is 110,000 us apart, so neither value is stored. The pair below is exactly 100,000
    // us apart, which is still accepted.
    EXPECT_FALSE(estimator.AddExchange(30'000, 140'000).has_value());
    EXPECT_EQ(estimator.GetSampleCount(), 0u);
    EXPECT_FALSE(estimator.AddExchange(30'000, 130'000).has_value());
    EXPECT_EQ(estimator.GetSampleCount(), 2u);
}

TEST(NetClockEstimator, NegativeRoundTripsAreDiscarded)
{
    NetClockEstimator estimator;
    EXPECT_FALSE(estimator.AddExchange(-5, 20'000).has_value());
    EXPECT_FALSE(estimator.AddExchange(20'000, -1).has_value());
    EXPECT_EQ(estimator.GetSampleCount(), 0u);
}

TEST(NetClockEstimator, TheFirstEstimateComesAfterFourExchanges)
{
    NetClockEstimator estimator;
    for (int exchange = 1; exchange <= 3; ++exchange)
    {
        EXPECT_FALSE(estimator.AddExchange(20'000, 22'000).has_value());
    }
    EXPECT_EQ(estimator.GetRoundTrip(), 0.0f);
    // The eighth sample triggers the estimate: four of 20,000 us and four of 22,000 us average
    // 21,000 us, or 0.021 s. Each lies one deviation from the mean, so none is left out.
    const std::optional<float> first = estimator.AddExchange(20'000, 22'000);
    ASSERT_TRUE(first.has_value());
    EXPECT_FLOAT_EQ(*first, 0.021f);
    EXPECT_FLOAT_EQ(estimator.GetRoundTrip(), 0.021f);
    // The next needs more than six new samples: four more exchanges.
    for (int exchange = 1; exchange <= 3; ++exchange)
    {
        EXPECT_FALSE(estimator.AddExchange(40'000, 40'000).has_value());
    }
    EXPECT_TRUE(estimator.AddExchange(40'000, 40'000).has_value());
}

TEST(NetClockEstimator, ASampleFartherThanTwoDeviationsFromTheMeanIsLeftOut)
{
    NetClockEstimator estimator;
    for (int exchange = 1; exchange <= 3; ++exchange)
    {
        estimator.AddExchange(20'000, 20'000);
    }
    // Seven samples of 20,000 and one of 40,000 have a mean of 22,500 and a deviation of about
    // 6,600. The large one is 17,500 away, beyond two deviations, so the mean of the other seven
    // is returned.
    const std::optional<float> estimate = estimator.AddExchange(20'000, 40'000);
    ASSERT_TRUE(estimate.has_value());
    EXPECT_FLOAT_EQ(*estimate, 0.020f);
    EXPECT_EQ(estimator.GetSampleCount(), 7u);
}

TEST(NetClockEstimator, TwentyOneSamplesOrMoreAreCutToTheLastFifteen)
{
    NetClockEstimator estimator;
    // 8 samples (estimate), 16 with one outlier left out (15), then 17, 19, 21: cut at the estimate of 23.
    for (int exchange = 1; exchange <= 7; ++exchange)
    {
        estimator.AddExchange(20'000, 20'000);
    }
    ASSERT_TRUE(estimator.AddExchange(20'000, 100'000).has_value());
    ASSERT_EQ(estimator.GetSampleCount(), 15u);
    for (int exchange = 1; exchange <= 3; ++exchange)
    {
        EXPECT_FALSE(estimator.AddExchange(30'000, 30'000).has_value());
    }
    EXPECT_EQ(estimator.GetSampleCount(), 21u);
    ASSERT_TRUE(estimator.AddExchange(30'000, 30'000).has_value());
    EXPECT_EQ(estimator.GetSampleCount(), 15u);
}

TEST(NetClockEstimator, LargeEqualSamplesKeepTheirMean)
{
    NetClockEstimator estimator;
    std::optional<float> estimate;
    for (int exchange = 1; exchange <= 4; ++exchange)
    {
        // Eight such values sum to 16,000,000,008, beyond 32 bits, and the sum of their squares
        // exceeds 64 bits. The count of 8 below shows that rounding made no equal sample look like
        // an outlier.
        estimate = estimator.AddExchange(2'000'000'001, 2'000'000'001);
    }
    ASSERT_TRUE(estimate.has_value());
    EXPECT_NEAR(*estimate, 2000.0f, 0.001f);
    EXPECT_EQ(estimator.GetSampleCount(), 8u);
}

TEST(NetClockEstimator, AnEstimateLogsTheOldAndNewLatency)
{
    // Declared outside the block so that the text outlives the capture.
    std::string logged;
    {
        TextLogCapture log;
        NetClockEstimator estimator;
        for (int exchange = 1; exchange <= 4; ++exchange)
        {
            estimator.AddExchange(30'000, 30'000);
        }
        logged = log.Text();
    }
    EXPECT_NE(logged.find("NetClock: d1=30000, d2=30000"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Updated latency from 0.00 ms to 30.00 ms"), std::string::npos) << logged;
}

} // namespace

} // namespace Corvath

/*
 * Turns pairs of measured round trips into a smoothed latency. AddExchange filters and collects
 * the samples, and once enough new ones are in, Estimate drops outliers and averages the rest.
 */
#include "Network/NetClockEstimator.h"

#include "Network/NetLog.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvath
{

std::optional<float> NetClockEstimator::AddExchange(int64_t d1, int64_t d2)
{
    LogNetwork(LOG_DEBUG, "NetClock: d1=%lld, d2=%lld", static_cast<long long>(d1),
               static_cast<long long>(d2));
    // A clock set in the middle of an exchange gives a negative or absurd round trip.
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    if (std::llabs(d1 - d2) > kMaxPairDifference || d1 < 0 || d2 < 0 || d1 > kLargest || d2 > kLargest)
    {
        return std::nullopt;
    }
    m_Samples.push_back(static_cast<uint32_t>(d1));
    m_Samples.push_back(static_cast<uint32_t>(d2));
    // Waits for more than kSamplesPerEstimate samples beyond those left after the last estimate.
    if (m_Samples.size() <= m_SizeAtEstimate + kSamplesPerEstimate)
    {
        return std::nullopt;
    }
    const std::optional<float> estimate = Estimate();
    if (m_Samples.size() >= kTrimAt)
    {
        // Discards the oldest samples and keeps the newest kTrimTo.
        m_Samples.erase(m_Samples.begin(), m_Samples.end() - kTrimTo);
    }
    // Taken after both removals, and also when no estimate came out, so the next attempt again
    // waits for new samples.
    m_SizeAtEstimate = m_Samples.size();
    return estimate;
}

std::optional<float> NetClockEstimator::Estimate()
{
    double sum = 0.0;
    for (const uint32_t sample : m_Samples)
    {
        sum += sample;
    }
    const double mean = sum / static_cast<double>(m_Samples.size());
    // Deviations from the mean, not the mean of squares less the squared mean, which cancels to nothing
    // for large samples.
    double squares = 0.0;
    for (const uint32_t sample : m_Samples)
    {
        squares += (sample - mean) * (sample - mean);
    }
    const double deviation = std::sqrt(squares / static_cast<double>(m_Samples.size()));
    // Nine samples of 40 and one of 140 have mean 50 and deviation 30; 140 is 90 away, more than
    // 60, and goes. Equal samples all stay.
    std::erase_if(m_Samples, [&](uint32_t sample) { return std::fabs(sample - mean) > 2.0 * deviation; });
    // The outliers stay removed, and m_RoundTrip keeps its previous value.
    if (m_Samples.size() < kMinSurvivors)
    {
        return std::nullopt;
    }
    double kept = 0.0;
    for (const uint32_t sample : m_Samples)
    {
        kept += sample;
    }
    // Microseconds become seconds: 40000 gives 0.04.
    const float roundTrip = static_cast<float>(kept / static_cast<double>(m_Samples.size()) * 1e-6);
    LogNetwork(LOG_INFO, "Updated latency from %.2f ms to %.2f ms", m_RoundTrip * 1000.0, roundTrip * 1000.0);
    m_RoundTrip = roundTrip;
    return roundTrip;
}

} // namespace Corvath

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{

// The filtered round trip of one connection, from the pairs of round trips that each clock exchange
// measures.
class NetClockEstimator
{
public:
    // Round trips of one exchange that differ by more than this are both discarded, in microseconds.
    static constexpr int64_t kMaxPairDifference = 100'000;
    // New samples needed beyond those of the last estimate.
    static constexpr size_t kSamplesPerEstimate = 6;
    static constexpr size_t kMinSurvivors = 4;
    static constexpr size_t kTrimAt = 21;
    static constexpr size_t kTrimTo = 15;

    // The new round trip in seconds when this pair made a new estimate.
    std::optional<float> AddExchange(int64_t d1, int64_t d2);

    // Seconds; 0 before the first estimate.
    float GetRoundTrip() const { return m_RoundTrip; }
    size_t GetSampleCount() const { return m_Samples.size(); }

private:
    std::optional<float> Estimate();

    std::vector<uint32_t> m_Samples; // microseconds
    size_t m_SizeAtEstimate = 0;
    float m_RoundTrip = 0.0f;
};

} // namespace Corvath

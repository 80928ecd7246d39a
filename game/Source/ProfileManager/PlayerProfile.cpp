/*
 * Makes the values of a new profile, limits names and dock actions, and adds a mission's results
 * to a profile's totals. Reset and the image reader both start their statistics from
 * DefaultStatistics, which ties each record's kind to its place. AccumulateStatistics sums the
 * basic records first, because the derived ones are computed from the new totals.
 */
#include "ProfileManager/PlayerProfile.h"

#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>

namespace
{

// A fully saturated colour of hue h (0 to 6), alpha 0xFF.
uint32_t HueColour(const float h)
{
    // Reduces the hue to 0 to 2, so that x rises to 1 in the middle and falls back to 0, giving
    // the one channel that is neither full nor empty. For h = 3.5, c is 1.5 and x is 0.5, which
    // gives 0xFF007FFF.
    float c = h;
    while (c > 2.0f)
    {
        c -= 2.0f;
    }
    const float x = 1.0f - std::fabs(c - 1.0f);
    // These starting values serve hues from 5 up, where red is full and blue fades out.
    float r = 1.0f;
    float g = 0.0f;
    float b = x;
    if (h < 1.0f)
    {
        r = 1.0f, g = x, b = 0.0f;
    }
    else if (h < 2.0f)
    {
        r = x, g = 1.0f, b = 0.0f;
    }
    else if (h < 3.0f)
    {
        r = 0.0f, g = 1.0f, b = x;
    }
    else if (h < 4.0f)
    {
        r = 0.0f, g = x, b = 1.0f;
    }
    else if (h < 5.0f)
    {
        r = x, g = 0.0f, b = 1.0f;
    }
    const auto channel = [](const float value)
    { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The kind of each record: 0 a count, 1 a real number, 2 seconds, 3 a distance, 4 a speed, 5 degrees.
constexpr std::array<int32_t, SPlayerProfile::kStatisticCount> kStatisticKinds = {
    0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 3, 5, 2, 0, 0, 2, 0, 1, 0, 1, 4, 1, 0, 1,
};

// Totals read from a file may be anything: a sum past the range wraps instead of overflowing.
int32_t WrappingSum(const int32_t a, const int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

std::array<SProfileStatistic, SPlayerProfile::kStatisticCount> DefaultStatistics()
{
    std::array<SProfileStatistic, SPlayerProfile::kStatisticCount> statistics{};
    for (size_t i = 0; i < statistics.size(); ++i)
    {
        const size_t basic = SPlayerProfile::kBasicStatisticCount;
        // Derived records are numbered from 0 again: record 19 gets index 0 and record 25 gets 6.
        statistics[i].m_Index = static_cast<int32_t>(i < basic ? i : i - basic);
        statistics[i].m_Kind = kStatisticKinds[i];
    }
    return statistics;
}

int32_t CheckedDockAction(const int32_t action)
{
    return action >= 0 && action < SPlayerProfile::kDockActionCount ? action : 0;
}

void SPlayerProfile::Reset(const int32_t glowRange)
{
    *this = SPlayerProfile{};
    // The fresh profile assigned above has index and kind 0 in every record, so this has to come
    // after it.
    m_Statistics = DefaultStatistics();
    m_Colour1 = HueColour(6.0f * GlobalRandGen().NextFloat());
    m_Colour2 = 0xFFFFFFFFu;
    // Drawn even when glowRange is 0 or less, so a reset takes the same draws from the shared
    // generator either way.
    const uint32_t drawn = GlobalRandGen().Next();
    // Without a glow set to draw from, the first entry is taken.
    m_GlowSet1 = glowRange > 0 ? static_cast<int32_t>(drawn % static_cast<uint32_t>(glowRange)) : 0;
    m_GlowSet2 = m_GlowSet1;
}

void SPlayerProfile::SetName(const std::string& name)
{
    // Without a null character find returns npos, and the minimum is then the length limit.
    m_Name = name.substr(0, std::min(name.find('\0'), kMaxNameLength));
}

void AccumulateStatistics(const std::array<SProfileStatistic, SPlayerProfile::kStatisticCount>& mission,
                          SPlayerProfile& profile)
{
    auto& totals = profile.m_Statistics;
    // Both values are added whatever the record's kind; flags and texts of the mission are not
    // carried over.
    for (size_t i = 0; i < SPlayerProfile::kBasicStatisticCount; ++i)
    {
        totals[i].m_Integer = WrappingSum(totals[i].m_Integer, mission[i].m_Integer);
        totals[i].m_Real += mission[i].m_Real;
    }
    const auto ratio = [](const float part, const float whole)
    { return whole != 0.0f ? part / whole : 0.0f; };
    const float playTime = totals[STAT_PLAY_TIME].m_Real;
    totals[STAT_AVERAGE_DAMAGE_DEALT].m_Real = ratio(totals[STAT_DAMAGE_DEALT].m_Real, playTime);
    // The total has to be renewed before the accuracy that divides by it: 30 hits and 10 misses
    // give 40 shots and an accuracy of 0.75. The mission total and its success rate below depend
    // on each other in the same way.
    totals[STAT_TOTAL_SHOTS].m_Integer =
        WrappingSum(totals[STAT_SHOTS_MISSED].m_Integer, totals[STAT_SHOTS_HIT].m_Integer);
    totals[STAT_ACCURACY].m_Real = ratio(static_cast<float>(totals[STAT_SHOTS_HIT].m_Integer),
                                         static_cast<float>(totals[STAT_TOTAL_SHOTS].m_Integer));
    totals[STAT_AVERAGE_SPEED].m_Real = ratio(totals[STAT_DISTANCE_TRAVELLED].m_Real, playTime);
    totals[STAT_AVERAGE_TURN_RATE].m_Real = ratio(totals[STAT_DEGREES_TURNED].m_Real, playTime);
    totals[STAT_TOTAL_MISSIONS].m_Integer =
        WrappingSum(totals[STAT_MISSIONS_FAILED].m_Integer, totals[STAT_MISSIONS_PASSED].m_Integer);
    totals[STAT_MISSION_SUCCESS].m_Real = ratio(static_cast<float>(totals[STAT_MISSIONS_PASSED].m_Integer),
                                                static_cast<float>(totals[STAT_TOTAL_MISSIONS].m_Integer));
}

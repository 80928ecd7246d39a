/*
 * Works out what the profile view shows without touching any control: the group box, caption and
 * text of a statistic, and which profile leads in each statistic and award. The functions keep no
 * state, and a statistic is known throughout by its index in SPlayerProfile::m_Statistics.
 * FindProfileHolders returns positions in the manager's list, so its result is good only until
 * profiles are added or removed.
 */
#include "Menu/MainMenu/MenuProfileStats.h"

#include "Core/Services/NameTable.h"
#include "Core/Services/ValueText.h"
#include "ProfileManager/ProfileManager.h"

#include <cstdio>

namespace
{
// Must stay negative, since the view tests for a holder with >= 0.
constexpr int32_t kNoHolder = -1;

// One entry per statistic, in index order; the entries of a page need not be adjacent. Index 19,
// for example, returns to General after 0 to 7. An entry left out at the end would silently become
// STAT_PAGE_GENERAL, which is 0.
constexpr std::array<EStatisticPage, SPlayerProfile::kStatisticCount> kPages{
    STAT_PAGE_GENERAL,  STAT_PAGE_GENERAL,  STAT_PAGE_GENERAL, STAT_PAGE_GENERAL, STAT_PAGE_GENERAL,
    STAT_PAGE_GENERAL,  STAT_PAGE_GENERAL,  STAT_PAGE_GENERAL, STAT_PAGE_ATTACKS, STAT_PAGE_ATTACKS,
    STAT_PAGE_MISSIONS, STAT_PAGE_MISSIONS, STAT_PAGE_CONTROL, STAT_PAGE_CONTROL, STAT_PAGE_ACTIONS,
    STAT_PAGE_FINANCES, STAT_PAGE_ACTIONS,  STAT_PAGE_ACTIONS, STAT_PAGE_ACTIONS, STAT_PAGE_GENERAL,
    STAT_PAGE_ATTACKS,  STAT_PAGE_ATTACKS,  STAT_PAGE_CONTROL, STAT_PAGE_CONTROL, STAT_PAGE_MISSIONS,
    STAT_PAGE_MISSIONS,
};

// Counts compare as decimals with the other kinds.
float Compared(const SProfileStatistic& statistic)
{
    return statistic.m_Kind == 0 ? static_cast<float>(statistic.m_Integer) : statistic.m_Real;
}

// The holder so far stays on an equal value: only a greater one takes over.
void Contend(int32_t& holder, float& best, const float value, const size_t index)
{
    // A value of 0 holds nothing, even when no one has more. For values 5, 7 and 7 the holder goes
    // from 0 to 1 and stays there.
    if (value > 0.0f && (holder == kNoHolder || value > best))
    {
        holder = static_cast<int32_t>(index);
        best = value;
    }
}
} // namespace

const char* StatisticPageTitle(const EStatisticPage page)
{
    constexpr std::array<const char*, kStatisticPageCount> kTitles{
        "General", "Attacks", "Missions", "Preferences", "Control", "Finances", "Actions"};
    return page < kTitles.size() ? kTitles[page] : "";
}

// An index out of range lands on Preferences, the page whose box is hidden.
EStatisticPage StatisticPageOf(const size_t statistic)
{
    return statistic < kPages.size() ? kPages[statistic] : STAT_PAGE_PREFERENCES;
}

const char* StatisticCaption(const size_t statistic)
{
    // The table holds the derived statistics first, then the basic ones.
    constexpr size_t kBasic = SPlayerProfile::kBasicStatisticCount;
    constexpr size_t kDerived = SPlayerProfile::kStatisticCount - kBasic;
    if (statistic >= SPlayerProfile::kStatisticCount)
    {
        return "";
    }
    // Swaps the two groups. With 20 basic and 6 derived statistics, index 0 would read entry 6,
    // index 19 entry 25 and index 20 entry 0.
    const size_t entry = statistic < kBasic ? statistic + kDerived : statistic - kBasic;
    return NameTableEntry(NameTable::kStatistics + static_cast<int>(entry));
}

// The kind also decides which member is read: m_Integer for 0, m_Real for 1 to 5, and m_Text for a
// text.
std::string StatValueText(const SProfileStatistic& statistic)
{
    switch (statistic.m_Kind)
    {
    case 0:
        return FormatUnsigned(static_cast<uint32_t>(statistic.m_Integer));
    case 1:
        return FormatFloatTrimmed(statistic.m_Real);
    case 2:
        return FormatTimeWithMillis(statistic.m_Real);
    case 3:
    case 4:
        return FormatBlocksPerSecond(statistic.m_Real);
    case 5:
        return FormatTurns(statistic.m_Real);
    case SProfileStatistic::kTextKind:
        return statistic.m_Text;
    default:
        return "";
    }
}

std::string ColourTag(const uint32_t colour)
{
    char tag[16];
    // Twelve characters and the terminator, which fit the buffer; 0x00FF8000 gives "<0x00FF8000>".
    std::snprintf(tag, sizeof(tag), "<0x%08X>", colour);
    return tag;
}

SProfileHolders FindProfileHolders(const CProfileManager& profiles)
{
    SProfileHolders holders;
    // Zero-filled arrays would name the first profile as holder of everything.
    holders.statistics.fill(kNoHolder);
    holders.awards.fill(kNoHolder);
    std::array<float, SPlayerProfile::kStatisticCount> bestStatistic{};
    std::array<float, SPlayerProfile::kAwardCount> bestAward{};
    for (size_t index = 0; index < profiles.GetProfileCount(); ++index)
    {
        const SPlayerProfile* const profile = profiles.GetProfile(index);
        if (profile == nullptr)
        {
            // The index still advances, so the positions of later profiles match the manager's.
            continue;
        }
        for (size_t n = 0; n < SPlayerProfile::kStatisticCount; ++n)
        {
            const SProfileStatistic& statistic = profile->m_Statistics[n];
            if (statistic.m_Kind != SProfileStatistic::kTextKind)
            {
                Contend(holders.statistics[n], bestStatistic[n], Compared(statistic), index);
            }
        }
        for (size_t n = 0; n < SPlayerProfile::kAwardCount; ++n)
        {
            Contend(holders.awards[n], bestAward[n], static_cast<float>(profile->m_Awards[n]), index);
        }
    }
    return holders;
}

#pragma once

#include "ProfileManager/PlayerProfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CProfileManager;

// The statistics' places on the profile view: one group box per page, in this order.
enum EStatisticPage : uint32_t
{
    STAT_PAGE_GENERAL = 0,
    STAT_PAGE_ATTACKS,
    STAT_PAGE_MISSIONS,
    STAT_PAGE_PREFERENCES, // holds none and is not shown
    STAT_PAGE_CONTROL,
    STAT_PAGE_FINANCES,
    STAT_PAGE_ACTIONS,
};
inline constexpr size_t kStatisticPageCount = 7;

const char* StatisticPageTitle(EStatisticPage page);
EStatisticPage StatisticPageOf(size_t statistic);
// The statistic's row caption from the game's name table.
const char* StatisticCaption(size_t statistic);

// The value as its kind shows it: counts whole, decimals trimmed, times with milliseconds, distances and
// speeds in blocks per second, angles in turns and degrees, a text statistic its own text; other kinds none.
std::string StatValueText(const SProfileStatistic& statistic);

// The colour tag that begins a text in that ARGB colour; always eight digits, so that a colour with a
// small alpha still makes a tag.
std::string ColourTag(uint32_t colour);

// Which profile holds each statistic and each award: the greatest value above 0, the earlier profile of
// the manager's order on equal values; -1 for none. Statistics without a number are not compared.
struct SProfileHolders
{
    std::array<int32_t, SPlayerProfile::kStatisticCount> statistics{};
    std::array<int32_t, SPlayerProfile::kAwardCount> awards{};
};
SProfileHolders FindProfileHolders(const CProfileManager& profiles);

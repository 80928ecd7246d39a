/*
 * Copies what the results page needs out of a mission into plain strings and numbers, so the page
 * can be filled without touching the mission or its players again. MissionResultsOf goes through
 * the player slots and has ResultsOf format one panel for each pilot found. MissionOutcomeText
 * words the stored result code separately, when the page is filled.
 */
#include "Menu/MissionResults/MissionResults.h"

#include "Menu/MainMenu/MenuProfileStats.h"
#include "Mission/Mission.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"

namespace
{
// The statistics each panel shows, in row order: those a mission counts for each player.
constexpr std::array<size_t, SPlayerResults::kRows> kShownStatistics{
    STAT_DAMAGE_RECEIVED, STAT_HEALING_RECEIVED, STAT_BATTERY_SPENT, STAT_MONEY_GATHERED, STAT_SHIP_DEATHS,
};

SPlayerResults ResultsOf(const CPlayer& player)
{
    SPlayerResults results;
    const SPlayerProfile* const profile = player.GetProfile();
    // The profile's name takes precedence; the player's own name serves when there is no profile.
    results.m_Name = profile != nullptr ? profile->m_Name : player.GetName();
    results.m_Colour = player.GetColour1();
    const auto* const statistics = player.GetMissionStatistics();
    for (size_t row = 0; row < kShownStatistics.size(); ++row)
    {
        const size_t statistic = kShownStatistics[row];
        // Without statistics each row still gets its caption with "0", so a panel never has blank
        // rows.
        const std::string value =
            statistics != nullptr ? StatValueText((*statistics)[statistic]) : std::string("0");
        results.m_Rows[row] = std::string(StatisticCaption(statistic)) + ": " + value;
    }
    return results;
}
} // namespace

const char* MissionOutcomeText(const int32_t result)
{
    if (result == CMission::kResultSuccess)
    {
        return "Success";
    }
    // Any code other than success and failure reads as "Quit".
    return result == CMission::kResultFailure ? "Failure" : "Quit";
}

SMissionResults MissionResultsOf(const CMission& mission)
{
    SMissionResults results;
    results.m_Result = mission.GetResult();
    for (size_t slot = 0; slot < results.m_Players.size(); ++slot)
    {
        // The cast gives null for an empty slot as well as for another kind of player, so one test
        // leaves the optional empty in both cases.
        const auto* const player =
            dynamic_cast<const CPlayer*>(mission.GetPlayer(static_cast<int32_t>(slot)));
        if (player != nullptr)
        {
            results.m_Players[slot] = ResultsOf(*player);
        }
    }
    return results;
}

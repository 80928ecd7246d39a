/*
 * Turns latencies into coloured text and brings a host's computer list into a consistent shape
 * before it is used.
 */
#include "Menu/CampaignMenu/HubComputers.h"

#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x381, "Source/Menu/CampaignMenu/HubComputers"};

constexpr int64_t kGreenUpTo = 100;
constexpr int64_t kYellowUpTo = 200;
constexpr int64_t kBelievableUpTo = 1'000'000;
} // namespace

std::string LatencyText(const int64_t milliseconds)
{
    if (milliseconds < 0 || milliseconds > kBelievableUpTo)
    {
        return "<0xFFAAAAAA>-";
    }
    // The bounds belong to the better colour: 100 is still green, 101 yellow, 200 yellow and 201
    // red.
    const char* const colour = milliseconds <= kGreenUpTo    ? "<0xFF00FF00>"
                               : milliseconds <= kYellowUpTo ? "<0xFFFFFF00>"
                                                             : "<0xFFFF0000>";
    return colour + std::to_string(milliseconds);
}

SHostComputers CheckedHostComputers(SHostComputers list)
{
    if (list.m_Names.size() > SHostComputers::kMostComputers)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The host listed %zu computers; only the first %zu are shown", list.m_Names.size(),
                           SHostComputers::kMostComputers);
        list.m_Names.resize(SHostComputers::kMostComputers);
    }
    // Runs after the names are cut so both lists end equally long: three names with one latency
    // gain two entries of -1, which LatencyText shows as "-".
    list.m_Latencies.resize(list.m_Names.size(), -1);
    const auto count = static_cast<int32_t>(list.m_Names.size());
    for (int32_t& computer : list.m_SlotComputers)
    {
        // Compared with the shortened count: when ten names were cut to eight, a slot naming
        // computer 9 loses it.
        if (computer < 0 || computer >= count)
        {
            computer = SHostComputers::kNoComputer;
        }
    }
    return list;
}

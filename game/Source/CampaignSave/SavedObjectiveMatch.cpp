#include "CampaignSave/SavedObjectiveMatch.h"

#include "CampaignSave/SavedGameFormat.h"

#include <unordered_map>

namespace
{

// The objectives of the walk by id that no record has matched yet.
struct SUnmatched
{
    size_t m_Left = 0;
    std::vector<size_t> m_Places;
};

} // namespace

std::vector<std::optional<size_t>> MatchSavedObjectives(std::span<const uint32_t> walkIds,
                                                        std::span<const uint32_t> recordIds)
{
    std::vector<std::optional<size_t>> matches(recordIds.size());
    std::vector<bool> matched(walkIds.size(), false);
    // Records in their own place first, so that a record matched by id cannot take another's place.
    for (size_t i = 0; i < recordIds.size() && i < walkIds.size(); ++i)
    {
        if (recordIds[i] != kSavedNone && recordIds[i] == walkIds[i])
        {
            matches[i] = i;
            matched[i] = true;
        }
    }
    std::unordered_map<uint32_t, SUnmatched> unmatched;
    for (size_t i = 0; i < walkIds.size(); ++i)
    {
        if (!matched[i])
        {
            SUnmatched& entry = unmatched[walkIds[i]];
            ++entry.m_Left;
            entry.m_Places.push_back(i);
        }
    }
    for (size_t i = 0; i < recordIds.size(); ++i)
    {
        const auto entry = unmatched.find(recordIds[i]);
        if (matches[i] || recordIds[i] == kSavedNone || entry == unmatched.end() || entry->second.m_Left != 1)
        {
            continue;
        }
        for (const size_t place : entry->second.m_Places)
        {
            if (!matched[place])
            {
                matches[i] = place;
                matched[place] = true;
            }
        }
        entry->second.m_Left = 0;
    }
    return matches;
}

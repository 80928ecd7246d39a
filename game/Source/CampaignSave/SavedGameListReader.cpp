// The saved game's indexed lists of flags: objectives, the shop's components and the campaign's triggers.

#include "Campaign/Campaign.h"
#include "CampaignSave/SavedGameFormat.h"
#include "CampaignSave/SavedGameReader.h"
#include "CampaignSave/SavedObjectiveMatch.h"
#include "Component/Component.h"
#include "Mission/MissionRecords.h"
#include "Toolbox/Log.h"
#include "Trigger/TriggerSet.h"

#include <array>

namespace
{

const Corvath::LogSource kLog{0x2E5, "Source/CampaignSave/SavedGameListReader"};

// Id, active, complete, secret.
using SavedObjective = std::array<uint32_t, 4>;

} // namespace

// Works in three passes: read all records, match their ids against the campaign's, then apply the
// matches. Matching needs both complete lists, and no objective changes until every record has
// been read.
bool CSavedGameReader::ReadObjectives()
{
    std::vector<uint32_t> offsets;
    if (!ReadOffsets(offsets, kSavedObjectiveLimit))
    {
        return false;
    }
    std::vector<SavedObjective> records(offsets.size());
    std::vector<uint32_t> recordIds(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        if (!ReadEntry(offsets[i], records[i].data(), records[i].size()))
        {
            return false;
        }
        recordIds[i] = records[i][0];
    }
    // Built in the order GetObjective counts, so an index into this list is also the index of the
    // objective it stands for.
    std::vector<uint32_t> walkIds(static_cast<size_t>(m_Campaign.GetObjectiveCount()));
    for (size_t i = 0; i < walkIds.size(); ++i)
    {
        walkIds[i] = static_cast<uint32_t>(m_Campaign.GetObjective(static_cast<int32_t>(i))->m_Id);
    }
    const std::vector<std::optional<size_t>> matches = MatchSavedObjectives(walkIds, recordIds);
    size_t skipped = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (!matches[i])
        {
            // A record that holds kSavedNone names no objective and is not counted. With ids 5,
            // none and 9, of which only 5 matches, skipped ends at 1.
            skipped += recordIds[i] != kSavedNone ? 1 : 0;
            continue;
        }
        SObjective& objective = *m_Campaign.GetObjective(static_cast<int32_t>(*matches[i]));
        objective.m_Active = records[i][1] != 0;
        objective.m_Complete = records[i][2] != 0;
        objective.m_Secret = records[i][3] != 0;
    }
    if (skipped != 0)
    {
        Corvath::Log2Write(
            Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
            "Saved game: %zu objectives name no single objective of the campaign and are skipped", skipped);
    }
    return true;
}

bool CSavedGameReader::ReadComponents()
{
    std::vector<uint32_t> offsets;
    if (!ReadOffsets(offsets, kSavedComponentLimit))
    {
        return false;
    }
    // Each component is set as soon as its entry is read, unlike the objectives, so a later entry
    // that is cut short returns false with the earlier ones already changed.
    for (const uint32_t offset : offsets)
    {
        std::array<uint32_t, 2> record{};
        if (!ReadEntry(offset, record.data(), record.size()))
        {
            return false;
        }
        // An id the campaign lacks is passed over and does not fail the read.
        if (CComponent* const component = m_Campaign.FindComponent(record[0]))
        {
            component->GetDesc().m_Available = record[1] != 0;
        }
    }
    return true;
}

bool CSavedGameReader::ReadTriggers()
{
    std::vector<uint32_t> offsets;
    if (!ReadOffsets(offsets, static_cast<uint32_t>(CTriggerSet::kMaxTriggers)))
    {
        return false;
    }
    CTriggerSet& set = *m_Campaign.GetTriggerSet();
    for (const uint32_t offset : offsets)
    {
        // Id, enabled, preserved, spent.
        std::array<uint32_t, 4> record{};
        if (!ReadEntry(offset, record.data(), record.size()))
        {
            return false;
        }
        // The test for kSavedNone comes before the cast, which would turn 0xFFFFFFFF into -1 and
        // look that up as an id.
        CTrigger* const trigger =
            record[0] != kSavedNone ? set.FindTrigger(static_cast<int32_t>(record[0])) : nullptr;
        if (trigger == nullptr)
        {
            continue;
        }
        trigger->m_Enabled = record[1] != 0;
        trigger->m_Preserved = record[2] != 0;
        // A spent trigger is deactivated through the set, after its two flags are stored. A zero
        // here leaves the trigger as the campaign loaded it; nothing in this loop activates one.
        if (record[3] != 0)
        {
            set.Deactivate(trigger);
        }
    }
    return true;
}

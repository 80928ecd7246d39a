// The campaign's levels and paths in id order, its start level and the objectives of its mission slots.

#include "Campaign/Campaign.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Campaign/LevelMarkers.h"

#include <algorithm>

namespace
{

// The lowest id from 1 that the id-sorted records leave free.
template <typename Record> uint32_t LowestFreeId(const std::vector<std::unique_ptr<Record>>& records)
{
    uint32_t id = 1;
    // Relies on the ascending order: ids 1, 2, 4 take the candidate from 1 to 2 to 3, and 4 ends
    // the search, so 3 is free. An empty list gives 1.
    for (const auto& record : records)
    {
        if (record->m_Id > id)
        {
            break;
        }
        if (record->m_Id == id)
        {
            ++id;
        }
    }
    return id;
}

// Keeps the records sorted by id, on which LowestFreeId and FindById depend. A record whose id is
// already present goes in after its equals and is not refused; null is dropped.
template <typename Record>
Record* InsertById(std::vector<std::unique_ptr<Record>>& records, std::unique_ptr<Record> record)
{
    if (record == nullptr)
    {
        return nullptr;
    }
    const uint32_t id = record->m_Id;
    const auto place =
        std::find_if(records.begin(), records.end(), [id](const auto& other) { return other->m_Id > id; });
    return records.insert(place, std::move(record))->get();
}

// Matches by address, not by id, and passes ownership to the caller; null comes back when the
// record is not in the list.
template <typename Record>
std::unique_ptr<Record> TakeOut(std::vector<std::unique_ptr<Record>>& records, const Record* const record)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [record](const auto& other) { return other.get() == record; });
    if (found == records.end())
    {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the record along with its element.
    std::unique_ptr<Record> taken = std::move(*found);
    records.erase(found);
    return taken;
}

template <typename Record>
Record* FindById(const std::vector<std::unique_ptr<Record>>& records, const uint32_t id)
{
    for (const auto& record : records)
    {
        // The first id at or above the wanted one decides: with ids 1, 2, 4 a search for 3 stops
        // at 4 and gives null.
        if (record->m_Id >= id)
        {
            return record->m_Id == id ? record.get() : nullptr;
        }
    }
    return nullptr;
}

template <typename Record> Record* At(const std::vector<std::unique_ptr<Record>>& records, const size_t index)
{
    return index < records.size() ? records[index].get() : nullptr;
}

// Goes through the levels by id, then their slots, then the objectives of each slot, and stops at
// the first match; of two equal names, the one in the earlier level is found.
template <typename Match>
SObjective* FindObjectiveWhere(const std::vector<std::unique_ptr<SCampaignLevel>>& levels, const Match& match)
{
    for (const auto& level : levels)
    {
        for (const auto& slot : level->m_Missions)
        {
            for (const auto& objective : slot->m_Objectives)
            {
                if (match(*objective))
                {
                    return objective.get();
                }
            }
        }
    }
    return nullptr;
}

} // namespace

SCampaignLevel* CCampaign::CreateLevel()
{
    // The limit is checked here and not in InsertLevel, which takes a level whatever the count.
    if (m_Levels.size() >= kLevelLimit)
    {
        return nullptr;
    }
    return InsertLevel(std::make_unique<SCampaignLevel>(LowestFreeId(m_Levels),
                                                        std::make_unique<CLevelMarkers>(*m_Particles)));
}

SCampaignLevel* CCampaign::InsertLevel(std::unique_ptr<SCampaignLevel> level)
{
    return InsertById(m_Levels, std::move(level));
}

// Forgets the start level before handing it out, so m_StartLevel does not point at a level the
// caller may destroy. InsertLevel does not set it again if the level comes back.
std::unique_ptr<SCampaignLevel> CCampaign::RemoveLevel(const SCampaignLevel* const level)
{
    if (level != nullptr && level == m_StartLevel)
    {
        m_StartLevel = nullptr;
    }
    return TakeOut(m_Levels, level);
}

SCampaignLevel* CCampaign::FindLevel(const uint32_t id) const
{
    return FindById(m_Levels, id);
}

SCampaignLevel* CCampaign::GetLevel(const size_t index) const
{
    return At(m_Levels, index);
}

SCampaignPath* CCampaign::CreatePath()
{
    if (m_Paths.size() >= kPathLimit)
    {
        return nullptr;
    }
    // An id freed by RemovePath is given out again here, the lowest first.
    return InsertPath(std::make_unique<SCampaignPath>(LowestFreeId(m_Paths)));
}

SCampaignPath* CCampaign::InsertPath(std::unique_ptr<SCampaignPath> path)
{
    return InsertById(m_Paths, std::move(path));
}

std::unique_ptr<SCampaignPath> CCampaign::RemovePath(const SCampaignPath* const path)
{
    return TakeOut(m_Paths, path);
}

SCampaignPath* CCampaign::FindPath(const uint32_t id) const
{
    return FindById(m_Paths, id);
}

SCampaignPath* CCampaign::GetPath(const size_t index) const
{
    return At(m_Paths, index);
}

// The cursor gets the level before it snaps, so that it snaps to the new one; a null level is
// passed on to it too.
void CCampaign::SetStartLevel(SCampaignLevel* const level)
{
    m_StartLevel = level;
    m_Cursor.SetLevel(level);
    m_Cursor.SnapToLevel();
}

int32_t CCampaign::GetObjectiveCount() const
{
    size_t count = 0;
    for (const auto& level : m_Levels)
    {
        for (const auto& slot : level->m_Missions)
        {
            count += slot->m_Objectives.size();
        }
    }
    return static_cast<int32_t>(count);
}

// Numbers the objectives across all slots, in level order. With slots of 2, 0 and 3 objectives,
// index 3 becomes 1 after the first slot, stays 1 after the empty one and picks the second
// objective of the third. An index at or past GetObjectiveCount gives null.
SObjective* CCampaign::GetObjective(const int32_t index) const
{
    if (index < 0)
    {
        return nullptr;
    }
    auto left = static_cast<size_t>(index);
    for (const auto& level : m_Levels)
    {
        for (const auto& slot : level->m_Missions)
        {
            if (left < slot->m_Objectives.size())
            {
                return slot->m_Objectives[left].get();
            }
            left -= slot->m_Objectives.size();
        }
    }
    return nullptr;
}

SObjective* CCampaign::FindObjective(const int32_t id) const
{
    return FindObjectiveWhere(m_Levels, [id](const SObjective& objective) { return objective.m_Id == id; });
}

SObjective* CCampaign::FindObjectiveByName(const std::string& name) const
{
    return FindObjectiveWhere(m_Levels,
                              [&name](const SObjective& objective) { return objective.m_Name == name; });
}

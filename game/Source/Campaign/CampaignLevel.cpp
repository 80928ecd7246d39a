/*
 * Keeps a level node of the campaign map consistent with its mission slots, its paths and its
 * markers. Slots are owned and sorted by id, while the paths at the sides are plain pointers, so
 * links are made and undone through the path and cut when the level goes. The objectives of the
 * enabled slots are summed up as a progress value, and that value together with the state of the
 * attached paths decides whether the markers show and in which colour. RefreshMarkers must be
 * called again after objectives or paths change, as nothing here does so by itself.
 */
#include "Campaign/CampaignLevel.h"

#include "Campaign/CampaignPath.h"
#include "Campaign/LevelMarkers.h"

#include <algorithm>

// Packs the three numbers into one id: level 2, slot 1, objective 5 give 0x02010005. The masks
// keep a large number out of its neighbours' bits, so level 258 packs like level 2.
uint32_t SCampaignLevelMission::SummaryId(const uint32_t levelId, const uint32_t slotNumber,
                                          const uint32_t objectiveId)
{
    return ((levelId & 0xFF) << 24) | ((slotNumber & 0xFF) << 16) | (objectiveId & 0xFFFF);
}

SCampaignLevel::SCampaignLevel(const uint32_t id, std::unique_ptr<CLevelMarkers> markers)
    : m_Id(id), m_Markers(std::move(markers))
{
    SetPosition(0.0f, 0.0f, 0.0f);
}

SCampaignLevel::~SCampaignLevel()
{
    // Paths that outlive the level must not reach it.
    for (SCampaignLevelSide& side : m_Sides)
    {
        // The end is cleared only if it still names this level, so a path end that has since been
        // attached elsewhere keeps its level. The range test guards the index into m_Ends.
        if (side.m_Path != nullptr && side.m_End < SCampaignPath::kEndCount &&
            side.m_Path->m_Ends[side.m_End].m_Level == this)
        {
            side.m_Path->m_Ends[side.m_End].m_Level = nullptr;
        }
    }
}

void SCampaignLevel::SetPosition(const float x, const float y)
{
    SetPosition(x, y, 0.0f);
}

void SCampaignLevel::SetPosition(const float x, const float y, const float z)
{
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    if (m_Markers != nullptr)
    {
        m_Markers->SetPosition(x, y, z);
    }
}

void SCampaignLevel::SetState(const uint32_t state)
{
    m_State = state;
    // RefreshMarkers switches the same markers by reachability and objectives, so whichever of the
    // two ran last decides what shows.
    if (m_Markers != nullptr && (state == kHidden || state == kVisible))
    {
        m_Markers->SetOn(state == kVisible);
    }
}

SCampaignLevelMission* SCampaignLevel::AddMission()
{
    if (m_Missions.size() >= kMissionLimit)
    {
        return nullptr;
    }
    // Fills gaps first: slots 1 and 3 give number 2, and level 5 then makes the id 0x00050002,
    // which InsertMission puts between them. With at most two slots present, the number ends at 3
    // or below.
    uint32_t number = 1;
    while (std::any_of(m_Missions.begin(), m_Missions.end(),
                       [number](const auto& slot) { return slot->GetSlotNumber() == number; }))
    {
        ++number;
    }
    auto slot = std::make_unique<SCampaignLevelMission>();
    slot->m_Id = (m_Id << 16) | number;
    return InsertMission(std::move(slot));
}

SCampaignLevelMission* SCampaignLevel::GetMission(const size_t index) const
{
    return index < m_Missions.size() ? m_Missions[index].get() : nullptr;
}

// A refused slot is destroyed on return, since the caller has already given it up.
SCampaignLevelMission* SCampaignLevel::InsertMission(std::unique_ptr<SCampaignLevelMission> slot)
{
    if (slot == nullptr || m_Missions.size() >= kMissionLimit)
    {
        return nullptr;
    }
    const uint32_t id = slot->m_Id;
    const auto place = std::find_if(m_Missions.begin(), m_Missions.end(),
                                    [id](const auto& other) { return other->m_Id > id; });
    return m_Missions.insert(place, std::move(slot))->get();
}

std::unique_ptr<SCampaignLevelMission> SCampaignLevel::RemoveMission(const SCampaignLevelMission* const slot)
{
    const auto found = std::find_if(m_Missions.begin(), m_Missions.end(),
                                    [slot](const auto& other) { return other.get() == slot; });
    if (found == m_Missions.end())
    {
        return nullptr;
    }
    std::unique_ptr<SCampaignLevelMission> taken = std::move(*found);
    m_Missions.erase(found);
    return taken;
}

bool SCampaignLevel::ConnectSide(const uint32_t side, SCampaignPath* const path, const uint32_t end)
{
    if (side >= kSideCount)
    {
        return false;
    }
    if (path == nullptr)
    {
        SCampaignLevelSide& here = m_Sides[side];
        // Detaching goes through the path, using the end stored for this side, so that both
        // records of the link can change together. A side without a path is just reset.
        if (here.m_Path != nullptr)
        {
            return here.m_Path->Connect(here.m_End, nullptr, side);
        }
        here = {};
        return true;
    }
    return path->Connect(end, this, side);
}

bool SCampaignLevel::HasMission() const
{
    return std::any_of(m_Missions.begin(), m_Missions.end(),
                       [](const auto& slot) { return slot->m_Mission != nullptr; });
}

bool SCampaignLevel::HasEnabledMission() const
{
    return std::any_of(m_Missions.begin(), m_Missions.end(),
                       [](const auto& slot) { return slot->m_Enabled && slot->m_Mission != nullptr; });
}

bool SCampaignLevel::IsReachable() const
{
    return std::any_of(m_Sides.begin(), m_Sides.end(),
                       [](const SCampaignLevelSide& side)
                       { return side.m_Path != nullptr && side.m_Path->m_State == SCampaignPath::kEnabled; });
}

// Disabled slots and inactive objectives count for nothing, even when complete. Three active
// objectives with one complete give SomeComplete; a level without slots gives NoActive.
EObjectiveProgress SCampaignLevel::GetObjectiveProgress() const
{
    int32_t active = 0;
    int32_t complete = 0;
    for (const auto& slot : m_Missions)
    {
        if (!slot->m_Enabled)
        {
            continue;
        }
        for (const auto& objective : slot->m_Objectives)
        {
            if (objective->m_Active)
            {
                ++active;
                complete += objective->m_Complete ? 1 : 0;
            }
        }
    }
    if (active == 0)
    {
        return EObjectiveProgress::NoActive;
    }
    if (complete == active)
    {
        return EObjectiveProgress::AllComplete;
    }
    return complete == 0 ? EObjectiveProgress::NoneComplete : EObjectiveProgress::SomeComplete;
}

void SCampaignLevel::RefreshMarkers()
{
    if (m_Markers == nullptr)
    {
        return;
    }
    const EObjectiveProgress progress = GetObjectiveProgress();
    m_Markers->SetOn(IsReachable() && progress != EObjectiveProgress::NoActive);
    switch (progress)
    {
    case EObjectiveProgress::AllComplete:
        m_Markers->SetInnerColour(CLevelMarkers::kAllCompleteColour);
        break;
    case EObjectiveProgress::SomeComplete:
        m_Markers->SetInnerColour(CLevelMarkers::kSomeCompleteColour);
        break;
    // NoneComplete and NoActive both land here; for NoActive the markers were just switched off,
    // so the colour does not show.
    default:
        m_Markers->SetInnerColour(CLevelMarkers::kNoneCompleteColour);
        break;
    }
}

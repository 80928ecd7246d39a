// The campaign map's levels, paths and start level, and the joining of level sides to path ends once
// both are read.

#include "CampaignLoad/CampaignReader.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Campaign/LevelMarkers.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Core/GameFileFields.h"
#include "Core/MissionEntry.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x2A2, "Source/CampaignLoad/CampaignGraphReader"};

// Id, a name of at least its NUL, position, slot count and four sides; and the state where the layout has it.
constexpr uint64_t kLeastLevelBytes = 4 + 1 + 12 + 4 + 32;
// A slot's id and a path of at least its NUL.
constexpr uint64_t kLeastSlotBytes = 5;
// Id, a name of at least its NUL, state, the enabled colour and the point count; and the disabled colour
// where the layout has it.
constexpr uint64_t kLeastPathBytes = 4 + 1 + 4 + 4 + 4;
constexpr uint64_t kWordBytes = 4;
constexpr uint64_t kPointBytes = 8;
// A path is a curve across a map; no author draws one of more points than this.
constexpr uint64_t kPathPointLimit = 10000;
constexpr uint32_t kLevelShift = 16;

} // namespace

bool CCampaignReader::ReadLevels()
{
    uint32_t count = 0;
    if (!ReadCount(count, CCampaign::kLevelLimit,
                   kLeastLevelBytes + (m_Layout->m_LevelState ? kWordBytes : 0), "levels"))
    {
        return false;
    }
    // Nothing may keep pointing into the levels and paths that the file's replace.
    m_Campaign.m_StartLevel = nullptr;
    m_Campaign.m_MissionInPlay = nullptr;
    m_Campaign.m_Cursor = CCampaignCursor();
    m_Campaign.m_Levels.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        if (!m_File.ReadUInt(id))
        {
            return Fail("a level is cut short");
        }
        auto level = std::make_unique<SCampaignLevel>(
            id, std::make_unique<CLevelMarkers>(m_Campaign.GetParticleSet()));
        SCampaignLevel& read = *level;
        m_Campaign.InsertLevel(std::move(level));
        if (!ReadLevel(read))
        {
            return false;
        }
    }
    return true;
}

bool CCampaignReader::ReadLevel(SCampaignLevel& level)
{
    uint32_t state = SCampaignLevel::kVisible;
    float position[3] = {};
    if (!ReadGameString(m_File, level.m_Name) || (m_Layout->m_LevelState && !m_File.ReadUInt(state)) ||
        !m_File.ReadFloat(position[0]) || !m_File.ReadFloat(position[1]) || !m_File.ReadFloat(position[2]))
    {
        return Fail("a level is cut short");
    }
    level.SetState(state);
    level.SetPosition(position[0], position[1], position[2]);
    if (!ReadLevelSlots(level))
    {
        return false;
    }
    for (SCampaignLevelSide& side : level.m_Sides)
    {
        if (!m_File.ReadUInt(side.m_PathId) || !m_File.ReadUInt(side.m_End))
        {
            return Fail("a level's sides are cut short");
        }
    }
    return true;
}

bool CCampaignReader::ReadLevelSlots(SCampaignLevel& level)
{
    uint32_t count = 0;
    if (!ReadCount(count, SCampaignLevel::kMissionLimit, kLeastSlotBytes, "mission slots of a level"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        auto slot = std::make_unique<SCampaignLevelMission>();
        uint32_t stored = 0;
        if (!m_File.ReadUInt(stored) || !ReadGameString(m_File, slot->m_MissionPath))
        {
            return Fail("a mission slot is cut short");
        }
        // The slot number is the stored id's low half; the level the slot belongs to is this one.
        slot->m_Id = (level.m_Id << kLevelShift) | (stored & SCampaignLevelMission::kSlotMask);
        AttachMission(level.m_Id, *slot);
        level.InsertMission(std::move(slot));
    }
    return true;
}

void CCampaignReader::AttachMission(const uint32_t levelId, SCampaignLevelMission& slot) const
{
    const ICampaignEntry* const entry = m_Campaign.m_Entry;
    if (entry == nullptr || slot.m_MissionPath.empty())
    {
        return;
    }
    const IMissionEntry* const mission = entry->FindMission(slot.m_MissionPath);
    if (mission == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Campaign file: slot %u of level %u names the mission %s, which the pack does not "
                           "hold",
                           slot.GetSlotNumber(), levelId, slot.m_MissionPath.c_str());
        return;
    }
    slot.m_Mission = mission;
    // The summaries keep the players' results; their ids say which level and slot they belong to.
    for (size_t i = 0; i < mission->GetObjectiveCount(); ++i)
    {
        if (const SObjective* const objective = mission->GetObjective(i))
        {
            auto summary = std::make_unique<SObjective>(*objective);
            summary->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(
                levelId, slot.GetSlotNumber(), static_cast<uint32_t>(objective->m_Id)));
            slot.m_Objectives.push_back(std::move(summary));
        }
    }
}

bool CCampaignReader::ReadStart()
{
    uint32_t id = 0;
    if (!m_File.ReadUInt(id))
    {
        return Fail("the start level is cut short");
    }
    if (SCampaignLevel* const level = m_Campaign.FindLevel(id))
    {
        m_Campaign.SetStartLevel(level);
    }
    return true;
}

bool CCampaignReader::ReadPaths()
{
    uint32_t count = 0;
    if (!ReadCount(count, CCampaign::kPathLimit,
                   kLeastPathBytes + (m_Layout->m_PathDisabledColour ? kWordBytes : 0), "paths"))
    {
        return false;
    }
    m_Campaign.m_Paths.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        uint32_t state = 0;
        uint32_t points = 0;
        if (!m_File.ReadUInt(id))
        {
            return Fail("a path is cut short");
        }
        SCampaignPath& path = *m_Campaign.InsertPath(std::make_unique<SCampaignPath>(id));
        if (!ReadGameString(m_File, path.m_Name) || !m_File.ReadUInt(state) ||
            !m_File.ReadUInt(path.m_EnabledColour) ||
            (m_Layout->m_PathDisabledColour && !m_File.ReadUInt(path.m_DisabledColour)))
        {
            return Fail("a path is cut short");
        }
        path.m_State = state;
        if (!ReadCount(points, kPathPointLimit, kPointBytes, "path points"))
        {
            return false;
        }
        path.m_ControlPoints.resize(points);
        for (SMapPoint& point : path.m_ControlPoints)
        {
            if (!m_File.ReadFloat(point.x) || !m_File.ReadFloat(point.y))
            {
                return Fail("a path's points are cut short");
            }
        }
        // The ends and their handles need four points; the missing ones repeat the last.
        const SMapPoint last = path.m_ControlPoints.empty() ? SMapPoint{} : path.m_ControlPoints.back();
        path.m_ControlPoints.resize(std::max(path.m_ControlPoints.size(), SCampaignPath::kLeastControlPoints),
                                    last);
    }
    ConnectPaths();
    return true;
}

void CCampaignReader::ConnectPaths()
{
    for (const std::unique_ptr<SCampaignLevel>& level : m_Campaign.m_Levels)
    {
        for (uint32_t side = 0; side < SCampaignLevel::kSideCount; ++side)
        {
            SCampaignLevelSide& stored = level->m_Sides[side];
            // Path id 0 is a side without a path, even where a path of that id exists.
            SCampaignPath* const path = stored.m_PathId != 0 ? m_Campaign.FindPath(stored.m_PathId) : nullptr;
            const uint32_t end = stored.m_End;
            if (path == nullptr || end >= SCampaignPath::kEndCount)
            {
                if (stored.m_PathId != 0)
                {
                    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                                       "Campaign file: side %u of level %u names path %u end %u, which is "
                                       "not there",
                                       side, level->m_Id, stored.m_PathId, end);
                }
                stored = SCampaignLevelSide{};
                continue;
            }
            stored = SCampaignLevelSide{};
            path->Connect(end, level.get(), side);
        }
    }
    for (const std::unique_ptr<SCampaignPath>& path : m_Campaign.m_Paths)
    {
        path->Rebuild(0.0);
    }
}

// The list sections of a mission file: regions, timers, variables, triggers, forces, settings, elements.

#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/GameFileSections.h"
#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "MissionLoad/MissionReader.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <set>

namespace
{

constexpr uint32_t kListLimit = 10000;
// Id, a name of at least its NUL and one more word.
constexpr uint64_t kLeastNamedValueBytes = 9;
// Id, colour, two flags, three floats, point count and a name of at least its NUL.
constexpr uint64_t kLeastRegionBytes = 33;
// Id, a name of at least its NUL, two flags, the forces and the condition and effect counts.
constexpr uint64_t kLeastTriggerBytes = 25;
constexpr const char* kCorruptedPrefix = "Corrupted: ";

template <typename Record> void ClearList(CIdSortedList<Record>& list)
{
    while (list.Count() > 0)
    {
        list.Remove(list.At(0));
    }
}

} // namespace

bool CMissionReader::ReadRegions()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastRegionBytes, "regions"))
    {
        return false;
    }
    ClearList(m_Mission.m_Regions);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto region = std::make_unique<CGameRegion>(0, &m_Mission.GetSimulation(), m_Mission.GetFont());
        if (!(m_Layout->m_CurrentRegions ? region->Read(m_File) : region->ReadOld(m_File)))
        {
            return Fail("a region record does not read");
        }
        m_Mission.AddRegion(std::move(region));
    }
    LinkCameraRegions();
    return true;
}

bool CMissionReader::ReadTimers()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastNamedValueBytes, "timers"))
    {
        return false;
    }
    return ReadGameTimers(m_File, m_Mission, count) || Fail("a timer is cut short");
}

bool CMissionReader::ReadVariables()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastNamedValueBytes, "variables"))
    {
        return false;
    }
    return ReadGameVariables(m_File, m_Mission, count) || Fail("a variable is cut short");
}

bool CMissionReader::ReadTriggers()
{
    if (!m_Layout->m_IndexedTriggers)
    {
        return ReadTriggerSequence();
    }
    std::vector<uint32_t> offsets;
    if (!ReadIndexedListTable(m_File, kListLimit, offsets))
    {
        return Fail("the trigger table does not fit");
    }
    std::vector<CTrigger*> duplicates;
    std::set<int32_t> ids;
    for (const uint32_t offset : offsets)
    {
        CTrigger* const trigger = ReadTrigger(offset);
        // Equal ids keep their file order, so every trigger after the first of an id is a duplicate.
        if (!ids.insert(trigger->m_Id).second)
        {
            duplicates.push_back(trigger);
        }
    }
    CTriggerSet& set = *m_Mission.GetTriggerSet();
    for (CTrigger* const trigger : duplicates)
    {
        set.AssignFreeId(trigger);
    }
    return true;
}

bool CMissionReader::ReadTriggerSequence()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastTriggerBytes, "triggers"))
    {
        return false;
    }
    CTriggerSet& set = *m_Mission.GetTriggerSet();
    for (uint32_t i = 0; i < count; ++i)
    {
        auto owned = std::make_unique<CTrigger>(set.GetContext());
        CTrigger& trigger = *owned;
        set.InsertTrigger(std::move(owned));
        if (!trigger.Read(m_File))
        {
            return Fail("a trigger does not read");
        }
    }
    return true;
}

CTrigger* CMissionReader::ReadTrigger(const uint32_t offset)
{
    CTriggerSet& set = *m_Mission.GetTriggerSet();
    m_File.Seek(offset, Corvath::FS_SEEK_START);
    auto owned = std::make_unique<CTrigger>(set.GetContext());
    CTrigger* const trigger = owned.get();
    // A damaged trigger stays, marked, without its parts, so that the rest of the mission still plays.
    if (!trigger->Read(m_File))
    {
        trigger->m_Name = kCorruptedPrefix + trigger->m_Name;
        trigger->DeleteConditions();
        trigger->DeleteEffects();
    }
    set.InsertTrigger(std::move(owned));
    return trigger;
}

bool CMissionReader::ReadForces()
{
    std::array<std::string, CGame::kForceCount> names;
    for (std::string& name : names)
    {
        if (!ReadGameString(m_File, name))
        {
            return Fail("a force name is cut short");
        }
    }
    for (int32_t i = 0; i < CGame::kForceCount; ++i)
    {
        m_Mission.SetForceName(names[static_cast<size_t>(i)], i);
        for (int32_t j = 0; j < CGame::kForceCount; ++j)
        {
            bool hostile = false;
            if (!ReadGameFlag(m_File, hostile))
            {
                return Fail("the damage matrix is cut short");
            }
            m_Mission.SetForceHostile(i, j, hostile);
        }
    }
    return true;
}

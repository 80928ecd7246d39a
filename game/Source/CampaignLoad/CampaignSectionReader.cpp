// The campaign file's description, missions, object sets, map, variables, triggers, timers, settings and
// elements.

#include "CampaignLoad/CampaignReader.h"

#include "Campaign/Campaign.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Core/GameElement.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/GameFileSections.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Core/ObjectSets.h"
#include "File/FsFile.h"
#include "Map/Map.h"
#include "System/GameTimer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <algorithm>
#include <cmath>

namespace
{

// Serves both as the highest slot number and as the largest number of sets in the list.
constexpr uint32_t kSetSlotLimit = 255;
constexpr uint32_t kListLimit = 10000;
// A path of at least its NUL.
constexpr uint64_t kLeastStringBytes = 1;
// A set's slot and a path of at least its NUL.
constexpr uint64_t kLeastSetBytes = 5;
// Id, a name of at least its NUL and a value.
constexpr uint64_t kLeastNamedValueBytes = 9;
// Id, type, four floats, anchor, link, mapping, and name and text of at least their NUL.
constexpr uint64_t kLeastElementBytes = 38;
// A trigger's id, name and counts take at least this much.
constexpr uint64_t kLeastTriggerBytes = 4;
// At this size a full list of 10000 ids needs 40000 bytes left in the file.
constexpr uint64_t kIdBytes = 4;

// An index outside its table reads as 0.
uint32_t CheckedIndex(const uint32_t value, const uint32_t highest)
{
    // With a highest value of 3, a 3 is kept and a 4 becomes 0. The highest value itself is valid.
    return value <= highest ? value : 0;
}

// Takes out the first record until none is left, so it relies on Remove lowering the count each
// time.
template <typename Record> void ClearList(CIdSortedList<Record>& list)
{
    while (list.Count() > 0)
    {
        list.Remove(list.At(0));
    }
}

} // namespace

bool CCampaignReader::ReadInfo()
{
    if (!ReadGameString(m_File, m_Campaign.m_Name) || !ReadGameString(m_File, m_Campaign.m_Author) ||
        !ReadGameString(m_File, m_Campaign.m_Description))
    {
        return Fail("the description is cut short");
    }
    // Stays false for the forms without the flag, so the assignment below also clears a value the
    // campaign held before.
    bool requireMatchingSave = false;
    if (m_Layout->m_Info == ECampaignInfoForm::MatchingSave && !ReadGameFlag(m_File, requireMatchingSave))
    {
        return Fail("the matching-save flag is cut short");
    }
    m_Campaign.m_RequireMatchingSave = requireMatchingSave;
    // The text-only form ends here, and the campaign keeps the difficulty mask and names it
    // already had.
    if (m_Layout->m_Info == ECampaignInfoForm::Texts)
    {
        return true;
    }
    // Read only to move past the word that lies between the mask and the names.
    uint32_t reserved = 0;
    if (!m_File.ReadUInt(m_Campaign.m_DifficultyMask) || !m_File.ReadUInt(reserved))
    {
        return Fail("the difficulties are cut short");
    }
    for (std::string& name : m_Campaign.m_DifficultyNames)
    {
        if (!ReadGameString(m_File, name))
        {
            return Fail("a difficulty name is cut short");
        }
    }
    return true;
}

// The paths are read to check that the list is whole and are then dropped; nothing is stored in
// the campaign here.
bool CCampaignReader::ReadMissions()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastStringBytes, "missions"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string path;
        if (!ReadGameString(m_File, path))
        {
            return Fail("a mission path is cut short");
        }
    }
    return true;
}

bool CCampaignReader::ReadObjectSets()
{
    IObjectSets* const sets = m_Campaign.m_Services.m_ObjectSets;
    // Versions 1 to 6 take this way and succeed even when there is no object set service.
    if (!m_Layout->m_ObjectSets)
    {
        if (sets != nullptr)
        {
            sets->LoadSet(kDefaultObjectSetSlot, kDefaultObjectSet);
        }
        return true;
    }
    uint32_t count = 0;
    if (!ReadCount(count, kSetSlotLimit, kLeastSetBytes, "object sets"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t slot = 0;
        std::string path;
        // Both fields are read before the slot is judged, so an entry with slot 0 or 256 is
        // skipped without putting the next one out of step.
        if (!m_File.ReadUInt(slot) || !ReadGameString(m_File, path))
        {
            return Fail("an object set is cut short");
        }
        // A set that does not load leaves its objects unknown, which is no reason to give up the campaign.
        if (sets != nullptr && slot >= 1 && slot <= kSetSlotLimit)
        {
            sets->LoadSet(slot, path);
        }
    }
    return true;
}

bool CCampaignReader::ReadMap()
{
    // The map is replaced before anything is read, so a failure below leaves the campaign with the
    // new map and not the earlier one.
    CMap& map = m_Campaign.ReplaceMap();
    // Only version 12 stores the backdrop settings. They come directly before the map's own data,
    // so they must be consumed before ReadFrom.
    if (!m_Layout->m_MapBackdrop)
    {
        map.SetBackdropMode(EBackdropMode::Stationary);
        map.SetBackdropSpeed(1.0f);
        map.SetBackdropRotateZ(false);
        map.SetBackdropSimulatedVelocity(0.0f, 0.0f);
    }
    else if (!map.ReadBackdropSettings(m_File))
    {
        return Fail("the backdrop settings are cut short");
    }
    // Fail runs only when ReadFrom returns false, and its own false then becomes the result.
    return map.ReadFrom(&m_File, &m_Campaign.GetSimulation()) || Fail("the map does not read");
}

bool CCampaignReader::ReadVariables()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastNamedValueBytes, "variables"))
    {
        return false;
    }
    return ReadGameVariables(m_File, m_Campaign, count) || Fail("a variable is cut short");
}

bool CCampaignReader::ReadTriggers()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastTriggerBytes, "triggers"))
    {
        return false;
    }
    CTriggerSet& set = *m_Campaign.GetTriggerSet();
    // Cleared only after the count has been accepted, so a bad count leaves the earlier triggers
    // in place.
    set.DeleteAll();
    for (uint32_t i = 0; i < count; ++i)
    {
        auto trigger = std::make_unique<CTrigger>(set.GetContext());
        const bool read = trigger->Read(m_File);
        // The trigger goes into the set before its result is checked, so one that was only partly
        // read stays there when the load fails. The result is kept in a local because the pointer
        // is empty after the move.
        set.InsertTrigger(std::move(trigger));
        if (!read)
        {
            return Fail("a trigger does not read");
        }
    }
    return true;
}

bool CCampaignReader::ReadTimers()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kLeastNamedValueBytes, "timers"))
    {
        return false;
    }
    return ReadGameTimers(m_File, m_Campaign, count) || Fail("a timer is cut short");
}

// The order in the stream is the zoom and shop numbers, the starting components if the version has
// them, six flags and then the lights. Values go straight into the campaign, so a short read
// leaves the earlier ones changed. The sell fraction is brought into 0 to 1: 1.5 becomes 1 and
// -0.2 becomes 0. NaN needs its own test, since clamp would let it through.
bool CCampaignReader::ReadSettings()
{
    SCampaignShop& shop = m_Campaign.m_Shop;
    if (!m_File.ReadFloat(m_Campaign.m_ZoomOut) || !m_File.ReadFloat(m_Campaign.m_ZoomIn) ||
        !m_File.ReadUInt(shop.m_StartingMoney) || !m_File.ReadUInt(shop.m_MaximumMoney) ||
        !m_File.ReadFloat(shop.m_SellFraction) || !m_File.ReadUInt(shop.m_InventorySize))
    {
        return Fail("the settings are cut short");
    }
    // A share of the cost: NaN pays nothing back.
    shop.m_SellFraction =
        std::isnan(shop.m_SellFraction) ? 0.0f : std::clamp(shop.m_SellFraction, 0.0f, 1.0f);
    // Present from version 4 on. The list sits between the numbers and the flags, so reading it
    // for an older version would take the flags for a count.
    if (m_Layout->m_StartingComponents && !ReadStartingComponents())
    {
        return false;
    }
    // The list gives the order of the flags in the file; changing it would swap settings without
    // any read failing.
    for (bool* const flag : {&shop.m_AllowInventory, &shop.m_AllowShop, &shop.m_AllowBuild,
                             &shop.m_AllowTrade, &shop.m_AllowMove, &shop.m_AllowSelect})
    {
        if (!ReadGameFlag(m_File, *flag))
        {
            return Fail("the settings' flags are cut short");
        }
    }
    // Collected in a local first, so the campaign's lights change only when the whole group was
    // read.
    SGameFileLights lights;
    if (!ReadGameLights(m_File, lights))
    {
        return Fail("the lights are cut short");
    }
    SetGameLights(m_Campaign, lights);
    return true;
}

bool CCampaignReader::ReadStartingComponents()
{
    uint32_t count = 0;
    if (!ReadCount(count, kListLimit, kIdBytes, "starting components"))
    {
        return false;
    }
    // Emptied after the count check, so loading again does not append to the earlier list. Each id
    // is looked up as it is read, so a definition must already be in the campaign to be found.
    m_Campaign.m_StartingComponents.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        if (!m_File.ReadUInt(id))
        {
            return Fail("a starting component is cut short");
        }
        // An id that names no definition is dropped; AddStartingComponent ignores null.
        m_Campaign.AddStartingComponent(m_Campaign.FindComponent(id));
    }
    return true;
}

bool CCampaignReader::ReadElements()
{
    uint32_t count = 0;
    // The 38 bytes are nine fields of 4 bytes and two NULs. With 100 bytes left, a count of 2
    // passes (76) and 3 fails (114).
    if (!ReadCount(count, kListLimit, kLeastElementBytes, "elements"))
    {
        return false;
    }
    ClearList(m_Campaign.m_Elements);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto element = std::make_unique<SGameElement>();
        // An element that is cut short is freed with its pointer, while those added before it stay
        // in the campaign.
        if (!ReadGameElement(m_File, *element))
        {
            return Fail("an element is cut short");
        }
        // These three are brought into range before the element is added, so the campaign does not
        // receive a type, anchor or mapping above the highest known one.
        element->m_Type = CheckedIndex(element->m_Type, GAME_ELEMENT_BOX);
        element->m_Anchor = CheckedIndex(element->m_Anchor, ELEMENT_ANCHOR_TOP_LEFT);
        element->m_Mapping = CheckedIndex(element->m_Mapping, ELEMENT_MAPS_OBJECT);
        m_Campaign.AddElement(std::move(element));
    }
    return true;
}

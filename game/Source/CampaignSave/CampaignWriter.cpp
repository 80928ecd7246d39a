/*
 * Streams a loaded campaign into an open file, section by section. Write hands a header and a
 * section order to WriteGameFileSections, which calls back with a slot number, and WriteSection
 * turns that number into the method for the section. The methods append their fields to the one
 * shared file, so the order of their calls is the layout a reader has to follow. They read the
 * campaign through a const reference and return no result of their own.
 */
#include "CampaignSave/CampaignWriter.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignFileFormat.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/Component.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/GameFileSections.h"
#include "File/FsFile.h"
#include "GameObject/MatterObject.h"
#include "Toolbox/Log.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

namespace
{

const Corvath::LogSource kLog{0x2A0, "Source/CampaignSave/CampaignWriter"};

} // namespace

bool CCampaignWriter::Write()
{
    // The vector's size fixes the length of the offset table, so the header takes the same room
    // when it is written again with the real offsets.
    SGameFileHeader header{kCampaignMagic, 0, kCampaignVersion,
                           std::vector<uint32_t>(kCampaignSectionCount, 0)};
    // The order holds slot numbers, which lets sections lie in the file in another order than
    // their offsets have in the table.
    const std::vector<uint32_t> order(kCampaignSectionOrder.begin(), kCampaignSectionOrder.end());
    WriteGameFileSections(m_File, header, order, [this](const uint32_t slot) { WriteSection(slot); });
    // The section methods do not stop at a failed write, so this one test after the last section
    // decides the result. A false return can leave a partly written file, which the caller must
    // not keep.
    if (m_File.HasWriteError())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign file could not be written whole");
        return false;
    }
    return true;
}

void CCampaignWriter::WriteSection(const uint32_t slot)
{
    using Section = void (CCampaignWriter::*)();
    // Indexed by slot, so the entries must stay in slot order: slot 0 is WriteInfo and slot 13 is
    // WriteComponents. A missing entry would leave a null member pointer at the end, and a slot of
    // 14 or more would read past the array.
    static constexpr std::array<Section, kCampaignSectionCount> kSections = {
        &CCampaignWriter::WriteInfo,     &CCampaignWriter::WriteMissions,   &CCampaignWriter::WriteObjectSets,
        &CCampaignWriter::WriteLevels,   &CCampaignWriter::WriteStart,      &CCampaignWriter::WritePaths,
        &CCampaignWriter::WriteMap,      &CCampaignWriter::WriteObjects,    &CCampaignWriter::WriteVariables,
        &CCampaignWriter::WriteTriggers, &CCampaignWriter::WriteTimers,     &CCampaignWriter::WriteSettings,
        &CCampaignWriter::WriteElements, &CCampaignWriter::WriteComponents,
    };
    (this->*kSections[slot])();
}

void CCampaignWriter::WriteInfo()
{
    WriteGameString(m_File, m_Campaign.m_Name);
    WriteGameString(m_File, m_Campaign.m_Author);
    WriteGameString(m_File, m_Campaign.m_Description);
    WriteGameFlag(m_File, m_Campaign.m_RequireMatchingSave);
    m_File.WriteUInt(m_Campaign.m_DifficultyMask);
    m_File.WriteUInt(kCampaignInfoReserved);
    // No count goes before the names, so a reader has to know how many difficulties there are.
    for (const std::string& name : m_Campaign.m_DifficultyNames)
    {
        WriteGameString(m_File, name);
    }
}

void CCampaignWriter::WriteMissions()
{
    // The campaign keeps no mission list of its own: its slots name the catalogue's missions.
    m_File.WriteUInt(0);
}

void CCampaignWriter::WriteObjectSets()
{
    WriteGameObjectSets(m_File, m_Campaign.m_Services.m_ObjectSets);
}

void CCampaignWriter::WriteLevels()
{
    // The count comes from GetLevelCount and the entries from m_Levels. The two must agree, or a
    // reader would lose its place in the section.
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.GetLevelCount()));
    for (const std::unique_ptr<SCampaignLevel>& level : m_Campaign.m_Levels)
    {
        m_File.WriteUInt(level->m_Id);
        WriteGameString(m_File, level->m_Name);
        m_File.WriteUInt(level->m_State);
        // The position is written without a count, as are the sides below; only the mission slots
        // between them carry one.
        for (const float value : level->m_Position)
        {
            m_File.WriteFloat(value);
        }
        m_File.WriteUInt(static_cast<uint32_t>(level->m_Missions.size()));
        for (const std::unique_ptr<SCampaignLevelMission>& slot : level->m_Missions)
        {
            m_File.WriteUInt(slot->m_Id);
            WriteGameString(m_File, slot->m_MissionPath);
        }
        // Each side takes two words even without a path, which keeps the layout regular. A side at
        // end 1 of path 7 gives 7, 1; a side with no path gives 0, 0, whatever its m_End holds.
        for (const SCampaignLevelSide& side : level->m_Sides)
        {
            m_File.WriteUInt(side.m_Path != nullptr ? side.m_Path->m_Id : 0);
            m_File.WriteUInt(side.m_Path != nullptr ? side.m_End : 0);
        }
    }
}

void CCampaignWriter::WriteStart()
{
    // A campaign without a start level stores id 0.
    const SCampaignLevel* const start = m_Campaign.GetStartLevel();
    m_File.WriteUInt(start != nullptr ? start->m_Id : 0);
}

void CCampaignWriter::WritePaths()
{
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.GetPathCount()));
    for (const std::unique_ptr<SCampaignPath>& path : m_Campaign.m_Paths)
    {
        m_File.WriteUInt(path->m_Id);
        WriteGameString(m_File, path->m_Name);
        m_File.WriteUInt(path->m_State);
        m_File.WriteUInt(path->m_EnabledColour);
        m_File.WriteUInt(path->m_DisabledColour);
        // The points have no fixed number, so their count goes first. Three points take 4 bytes
        // for the count and 3 * 8 = 24 for the coordinates.
        m_File.WriteUInt(static_cast<uint32_t>(path->m_ControlPoints.size()));
        for (const SMapPoint& point : path->m_ControlPoints)
        {
            m_File.WriteFloat(point.x);
            m_File.WriteFloat(point.y);
        }
    }
}

void CCampaignWriter::WriteMap()
{
    WriteGameMap(m_File, m_Campaign);
}

void CCampaignWriter::WriteObjects()
{
    const auto count = static_cast<uint32_t>(m_Campaign.GetObjectCount());
    // Objects differ in length, so they go into an indexed list. The count is given before the
    // first entry, and BeginEntry(i) must come before the bytes of entry i, as it marks where they
    // begin.
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        list.BeginEntry(i);
        WriteObject(*m_Campaign.GetObjectAt(static_cast<int32_t>(i)));
    }
}

void CCampaignWriter::WriteObject(const IGameObject& object)
{
    m_File.WriteUInt(object.GetTypeTag());
    m_File.WriteUInt(object.GetDefinitionId());
    m_File.WriteUInt(object.GetID());
    WriteGameString(m_File, object.GetName());
    // The record has two lengths. Every object has the four fields above; a matter object adds
    // position, orientation, scale and script name. This early return is also what makes the
    // static_cast at the end valid.
    if (!object.IsMatterObject())
    {
        return;
    }
    const Corvath::Vector3 position = object.GetPosition();
    m_File.WriteFloat(position.x);
    m_File.WriteFloat(position.y);
    m_File.WriteFloat(position.z);
    m_File.WriteFloat(object.GetOrientation());
    // The scale the author set: the object's size and, through it, its mass.
    m_File.WriteFloat(object.GetScale());
    WriteGameString(m_File, static_cast<const IMatterObject&>(object).GetAIScriptName());
}

void CCampaignWriter::WriteVariables()
{
    WriteGameVariables(m_File, m_Campaign);
}

// Each trigger writes its own record. Unlike the objects they have no index, so the records follow
// the count back to back and a reader must take them in order.
void CCampaignWriter::WriteTriggers()
{
    const CTriggerSet& set = *m_Campaign.GetTriggerSet();
    const auto count = static_cast<uint32_t>(set.GetTriggerCount());
    m_File.WriteUInt(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        set.GetTrigger(i)->Write(m_File);
    }
}

void CCampaignWriter::WriteTimers()
{
    WriteGameTimers(m_File, m_Campaign);
}

void CCampaignWriter::WriteSettings()
{
    const SCampaignShop& shop = m_Campaign.m_Shop;
    m_File.WriteFloat(m_Campaign.m_ZoomOut);
    m_File.WriteFloat(m_Campaign.m_ZoomIn);
    m_File.WriteUInt(shop.m_StartingMoney);
    m_File.WriteUInt(shop.m_MaximumMoney);
    m_File.WriteFloat(shop.m_SellFraction);
    m_File.WriteUInt(shop.m_InventorySize);
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.m_StartingComponents.size()));
    // Only the id of a starting component is stored, so loading has to look the component up by
    // it.
    for (const CComponent* const component : m_Campaign.m_StartingComponents)
    {
        m_File.WriteUInt(static_cast<uint32_t>(component->GetDesc().m_Id));
    }
    // Nothing but their position tells the six flags apart, so this order is part of the file
    // format and a new flag cannot go between them.
    for (const bool flag : {shop.m_AllowInventory, shop.m_AllowShop, shop.m_AllowBuild, shop.m_AllowTrade,
                            shop.m_AllowMove, shop.m_AllowSelect})
    {
        WriteGameFlag(m_File, flag);
    }
    // The lights have no slot of their own and close the settings section.
    WriteGameLights(m_File, m_Campaign);
}

void CCampaignWriter::WriteElements()
{
    WriteGameElements(m_File, m_Campaign);
}

// The component records also follow their count directly, without an index, so each must be read
// to its end to reach the next.
void CCampaignWriter::WriteComponents()
{
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.m_Components.size()));
    for (const std::unique_ptr<CComponent>& component : m_Campaign.m_Components)
    {
        WriteComponent(*component);
    }
}

/*
 * Serialises the changing state of a campaign into a binary file, one method per section. Write
 * hands WriteGameFileSections a callback that turns a slot number into the matching section
 * method, so control passes out to the helper and back in for each section. The section methods
 * only read m_Campaign and append to m_File. They do not test their own writes, and Write asks the
 * file once at the end whether something failed. Levels and paths are plain runs of pairs, while
 * players, objectives, components and triggers go through an indexed list.
 */
#include "CampaignSave/SavedGameWriter.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignDigest.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "CampaignSave/SavedGameFormat.h"
#include "CampaignSave/SavedPlayerRecord.h"
#include "Component/Component.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Mission/MissionRecords.h"
#include "Toolbox/Log.h"
#include "Trigger/TriggerSet.h"

namespace
{

const Corvath::LogSource kLog{0x2E3, "Source/CampaignSave/SavedGameWriter"};

} // namespace

bool CSavedGameWriter::Write()
{
    // The offsets start as zeros, one per section, because a section's place is not known until
    // the sections before it have been written.
    SGameFileHeader header{kSavedGameMagic, 0, kSavedGameVersion,
                           std::vector<uint32_t>(kSavedGameSectionCount, 0)};
    const std::vector<uint32_t> order(kSavedSlots.begin(), kSavedSlots.end());
    WriteGameFileSections(m_File, header, order, [this](const uint32_t slot) { WriteSection(slot); });
    // This one test covers the sections and the header, so it has to come after
    // WriteGameFileSections. On failure the file is left as it is; removing or replacing it is up
    // to the caller.
    if (m_File.HasWriteError())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The saved game could not be written whole");
        return false;
    }
    return true;
}

void CSavedGameWriter::WriteSection(const uint32_t slot)
{
    using Section = void (CSavedGameWriter::*)();
    // A method's position here is its slot number, so a new section needs its method at the
    // matching index and kSavedGameSectionCount raised with it. The slot is used as an index
    // without a range test and must be below that count.
    static constexpr std::array<Section, kSavedGameSectionCount> kSections = {
        &CSavedGameWriter::WriteIdentity,   &CSavedGameWriter::WriteShop,
        &CSavedGameWriter::WritePlayers,    &CSavedGameWriter::WriteLevels,
        &CSavedGameWriter::WritePaths,      &CSavedGameWriter::WriteObjectives,
        &CSavedGameWriter::WriteComponents, &CSavedGameWriter::WriteTriggers,
    };
    (this->*kSections[slot])();
}

void CSavedGameWriter::WriteIdentity()
{
    const SCampaignHostSettings& host = m_Campaign.GetHostSettings();
    WriteGameString(m_File, host.m_Name);
    m_File.WriteUInt(static_cast<uint32_t>(host.m_Difficulty));
    // A campaign without an entry, or whose pack gives no digest, still gets a value-initialised
    // digest of full length, so the section keeps its layout.
    const ICampaignEntry* const entry = m_Campaign.m_Entry;
    const std::optional<CampaignDigest> digest =
        entry != nullptr ? ComputeFileDigest(entry->GetPackPath().c_str()) : std::nullopt;
    const CampaignDigest written = digest.value_or(CampaignDigest{});
    m_File.Write(written.data(), kCampaignDigestSize);
}

void CSavedGameWriter::WriteShop()
{
    const SCampaignShop& shop = m_Campaign.m_Shop;
    m_File.WriteUInt(shop.m_MaximumMoney);
    m_File.WriteUInt(shop.m_InventorySize);
    m_File.WriteFloat(shop.m_SellFraction);
    // The flags follow in exactly this order after the three numbers. Nothing in the file names
    // them, so swapping two would silently exchange their meaning.
    for (const bool flag : {shop.m_AllowInventory, shop.m_AllowShop, shop.m_AllowBuild, shop.m_AllowTrade})
    {
        WriteGameFlag(m_File, flag);
    }
}

void CSavedGameWriter::WritePlayers()
{
    const SCampaignLevel* const cursor = m_Campaign.m_Cursor.GetLevel();
    // Level id 0 stands for a cursor that is on no level.
    m_File.WriteUInt(cursor != nullptr ? cursor->m_Id : 0);
    const auto count = static_cast<uint32_t>(m_Campaign.m_PlayerRecords.size());
    // Player records differ in length with their inventory and hull, so the list is indexed.
    // BeginEntry has to run before the first byte of its entry, and the list must be given the
    // final count up front.
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        list.BeginEntry(i);
        WriteSavedPlayer(m_File, *m_Campaign.m_PlayerRecords[i]);
    }
}

void CSavedGameWriter::WriteLevels()
{
    // A count and then an id and a state per level, without an index, since the pairs are all the
    // same size: three levels take 4 + 3 * 8 = 28 bytes.
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.GetLevelCount()));
    for (size_t i = 0; i < m_Campaign.GetLevelCount(); ++i)
    {
        const SCampaignLevel& level = *m_Campaign.GetLevel(i);
        m_File.WriteUInt(level.m_Id);
        m_File.WriteUInt(level.m_State);
    }
}

void CSavedGameWriter::WritePaths()
{
    m_File.WriteUInt(static_cast<uint32_t>(m_Campaign.GetPathCount()));
    for (size_t i = 0; i < m_Campaign.GetPathCount(); ++i)
    {
        const SCampaignPath& path = *m_Campaign.GetPath(i);
        m_File.WriteUInt(path.m_Id);
        m_File.WriteUInt(path.m_State);
    }
}

void CSavedGameWriter::WriteObjectives()
{
    const auto count = static_cast<uint32_t>(m_Campaign.GetObjectiveCount());
    // The order matters here, not just the ids: MatchSavedObjectives first pairs record i with
    // objective i and falls back to the id alone only afterwards. Two objectives with equal ids
    // can be told apart only by their place.
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        list.BeginEntry(i);
        const SObjective& objective = *m_Campaign.GetObjective(static_cast<int32_t>(i));
        m_File.WriteUInt(static_cast<uint32_t>(objective.m_Id));
        for (const bool flag : {objective.m_Active, objective.m_Complete, objective.m_Secret})
        {
            WriteGameFlag(m_File, flag);
        }
    }
}

void CSavedGameWriter::WriteComponents()
{
    const ComponentList& components = m_Campaign.GetComponents();
    const auto count = static_cast<uint32_t>(components.size());
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        list.BeginEntry(i);
        // Availability is the only part of the definition saved, keyed by id; the rest of it is
        // not in this section.
        const SComponentDesc& desc = components[i]->GetDesc();
        m_File.WriteUInt(static_cast<uint32_t>(desc.m_Id));
        WriteGameFlag(m_File, desc.m_Available);
    }
}

void CSavedGameWriter::WriteTriggers()
{
    // The set is dereferenced directly, so the campaign must have its trigger set before it is
    // saved.
    const CTriggerSet& set = *m_Campaign.GetTriggerSet();
    const auto count = static_cast<uint32_t>(set.GetTriggerCount());
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        list.BeginEntry(i);
        const CTrigger& trigger = *set.GetTrigger(i);
        m_File.WriteUInt(static_cast<uint32_t>(trigger.m_Id));
        for (const bool flag : {trigger.m_Enabled, trigger.m_Preserved, trigger.m_Spent})
        {
            WriteGameFlag(m_File, flag);
        }
    }
}

/*
 * Saves a mission by writing its sections one after another through a single file. Write prepares
 * the header and the slot order, the shared section writer calls back into WriteSection for each
 * slot, and that picks the method for the slot's content. The section methods return nothing: a
 * failed write shows only in the file's error state, which Write checks once at the end. Fields
 * are stored without names, so their order within a section is the format and must stay in step
 * with CMissionReader.
 */
#include "MissionSave/MissionWriter.h"

#include "Campaign/CampaignEntry.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/GameFileSections.h"
#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Mission/MissionFileFormat.h"
#include "MissionSave/MissionObjectWriter.h"
#include "Toolbox/Log.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <algorithm>
#include <numeric>

namespace
{

const Corvath::LogSource kLog{0x1C8, "Source/MissionSave/MissionWriter"};

// Works on its own copy: remove moves the kept characters forward and erase cuts the leftover
// tail, so "a\r\nb" becomes "a\nb".
std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

} // namespace

bool CMissionWriter::Write()
{
    // The reserved field is 0 because ReadMissionSummary rejects a file with anything else there.
    // The offset table has its full length from the start, so the header keeps its size when it is
    // written again with the real offsets.
    SGameFileHeader header{kMissionMagic, 0, kMissionVersion, std::vector<uint32_t>(kMissionSectionCount, 0)};
    std::vector<uint32_t> order(kMissionSectionCount);
    // Fills the order with 0, 1, 2 and so on, so each slot is written once and in number order.
    std::iota(order.begin(), order.end(), 0u);
    WriteGameFileSections(m_File, header, order, [this](const uint32_t slot) { WriteSection(slot); });
    // A false result does not undo anything: the sections after a failed write were still
    // attempted, and the file is left as it is.
    if (m_File.HasWriteError())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The mission file could not be written whole");
        return false;
    }
    return true;
}

void CMissionWriter::WriteSection(const uint32_t slot)
{
    switch (slot)
    {
    case kSectionInfo:
        WriteInfo();
        break;
    case kSectionCampaign:
        WriteCampaign();
        break;
    case kSectionObjectSets:
        WriteObjectSets();
        break;
    case kSectionMap:
        WriteMap();
        break;
    case kSectionCamera:
        WriteCamera();
        break;
    case kSectionPlayers:
        WritePlayers();
        break;
    case kSectionObjects:
        WriteObjects();
        break;
    case kSectionRegions:
        WriteRegions();
        break;
    case kSectionTimers:
        WriteTimers();
        break;
    case kSectionVariables:
        WriteVariables();
        break;
    case kSectionTriggers:
        WriteTriggers();
        break;
    case kSectionObjectives:
        WriteObjectives();
        break;
    case kSectionForces:
        WriteForces();
        break;
    case kSectionSettings:
        WriteSettings();
        break;
    default:
        // Takes every slot without a case of its own, so a new section needs its case above or its
        // slot would be filled with the elements.
        WriteElements();
        break;
    }
}

void CMissionWriter::WriteInfo()
{
    // A reference, not a copy: saving also strips the carriage returns from the name and author
    // the mission holds in memory. The description is written with its own kept.
    SMissionInfo& info = m_Mission.m_Info;
    info.m_Name = WithoutCarriageReturns(info.m_Name);
    info.m_Author = WithoutCarriageReturns(info.m_Author);
    WriteGameString(m_File, info.m_Name);
    WriteGameString(m_File, info.m_Author);
    // The length is capped at the limit and counts neither itself nor the closing NUL: "Hello" is
    // stored as 5, its five bytes and a 0. The mission keeps its full description.
    const auto length =
        static_cast<uint32_t>(std::min<size_t>(info.m_Description.size(), kMissionDescriptionLimit));
    m_File.WriteUInt(length);
    m_File.Write(info.m_Description.data(), length);
    m_File.WriteChar(0);
}

void CMissionWriter::WriteCampaign()
{
    // The campaign is stored by file name, as a pointer means nothing in a file; a mission without
    // one stores a fixed name instead, so the section is never empty.
    const ICampaignEntry* const campaign = m_Mission.m_Info.m_Campaign;
    WriteGameString(m_File, campaign != nullptr ? campaign->GetFileName() : std::string(kNoCampaignName));
}

void CMissionWriter::WriteObjectSets()
{
    WriteGameObjectSets(m_File, m_Mission.m_Services.m_ObjectSets);
}

void CMissionWriter::WriteMap()
{
    WriteGameMap(m_File, m_Mission);
}

void CMissionWriter::WriteCamera()
{
    // Paths and their nodes each follow a count. Every node writes the same fields whatever its
    // mode, so nodes are equal in layout and only the path names vary in length.
    m_File.WriteUInt(static_cast<uint32_t>(m_Mission.m_CameraPaths.size()));
    for (const std::unique_ptr<SCameraPath>& path : m_Mission.m_CameraPaths)
    {
        m_File.WriteUInt(static_cast<uint32_t>(path->id));
        WriteGameString(m_File, path->name);
        m_File.WriteUInt(static_cast<uint32_t>(path->nodes.size()));
        for (const SCameraSettings& section : path->nodes)
        {
            m_File.WriteUInt(static_cast<uint32_t>(section.mode));
            for (const float value : {section.position[0], section.position[1], section.zoomMin,
                                      section.angle, section.railsSpeed})
            {
                m_File.WriteFloat(value);
            }
            for (const bool flag : {section.lockProgress, section.lerpAngle, section.lerpZoom,
                                    section.lerpSpeed, section.travelZoom})
            {
                WriteGameFlag(m_File, flag);
            }
            for (const float value :
                 {section.lagAcceleration, section.lagMaxSpeed, section.lagMaxAngle, section.lagSpeedupFactor,
                  section.lagOvershootFactor, section.axialAcceleration, section.maximumOffsetSpeed,
                  section.zoomMax, section.zoomBorder, section.focusDistance})
            {
                m_File.WriteFloat(value);
            }
            // Regions are referred to by id, so these numbers need matching to regions once both
            // sections are loaded.
            m_File.WriteUInt(static_cast<uint32_t>(section.travelRegionId));
            m_File.WriteUInt(static_cast<uint32_t>(section.endRegionId));
        }
    }
}

void CMissionWriter::WritePlayers()
{
    // No count is written, so the number of starts is part of the format, and changing it would
    // shift the reading of every file already saved.
    for (const SPlayerStart& start : m_Mission.m_PlayerStarts)
    {
        for (const float value : {start.m_X, start.m_Y, start.m_Z, start.m_Angle})
        {
            m_File.WriteFloat(value);
        }
        m_File.WriteUInt(static_cast<uint32_t>(start.m_Force));
    }
}

void CMissionWriter::WriteObjects()
{
    WriteMissionObjects(m_File, m_Mission);
}

void CMissionWriter::WriteRegions()
{
    const int32_t count = m_Mission.GetRegionCount();
    m_File.WriteUInt(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        if (const auto* const region = dynamic_cast<const CGameRegion*>(m_Mission.GetRegionAt(i)))
        {
            region->Write(m_File);
        }
    }
}

void CMissionWriter::WriteTimers()
{
    WriteGameTimers(m_File, m_Mission);
}

void CMissionWriter::WriteVariables()
{
    WriteGameVariables(m_File, m_Mission);
}

void CMissionWriter::WriteTriggers()
{
    const CTriggerSet& set = *m_Mission.GetTriggerSet();
    const auto count = static_cast<uint32_t>(set.GetTriggerCount());
    CIndexedListWriter list(m_File, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Entry i must begin before its trigger writes anything, and triggers keep the order of
        // the set.
        list.BeginEntry(i);
        set.GetTrigger(i)->Write(m_File);
    }
}

void CMissionWriter::WriteObjectives()
{
    m_File.WriteUInt(static_cast<uint32_t>(m_Mission.m_Objectives.size()));
    for (const std::unique_ptr<SObjective>& objective : m_Mission.m_Objectives)
    {
        m_File.WriteUInt(static_cast<uint32_t>(objective->m_Id));
        WriteGameFlag(m_File, objective->m_Active);
        WriteGameFlag(m_File, objective->m_Complete);
        WriteGameFlag(m_File, objective->m_Secret);
        WriteGameString(m_File, objective->m_Name);
        WriteGameString(m_File, objective->m_Description);
    }
}

// Neither names nor flags carry a count, so kForceCount is part of the format. Hostility is a full
// grid, row by row: with 4 forces it would be 16 flags, the one for i against j at place i * 4 +
// j. Both directions are stored, so one-sided hostility is kept.
void CMissionWriter::WriteForces()
{
    for (int32_t i = 0; i < CGame::kForceCount; ++i)
    {
        WriteGameString(m_File, m_Mission.GetForceName(i));
    }
    for (int32_t i = 0; i < CGame::kForceCount; ++i)
    {
        for (int32_t j = 0; j < CGame::kForceCount; ++j)
        {
            WriteGameFlag(m_File, m_Mission.IsForceHostile(i, j));
        }
    }
}

// Writes each field that ReadSettings can read, in the same order, including those it skips for
// older layouts. The banners go without a count, so their number is fixed by the format too.
void CMissionWriter::WriteSettings()
{
    const SMissionSettings& settings = m_Mission.m_Settings;
    for (const bool flag :
         {settings.m_DamageTextShown, settings.m_HudShown, settings.m_PlayersMove, settings.m_PlayersTurn,
          settings.m_PlayersUseGravityBeam, settings.m_PlayersUseAbilities, settings.m_PlayersAttack,
          settings.m_CameraRailsApplyToPlayers})
    {
        WriteGameFlag(m_File, flag);
    }
    for (const std::string& banner : m_Mission.m_BannerTexts)
    {
        WriteGameString(m_File, banner);
    }
    m_File.WriteFloat(settings.m_PlayerSwayX);
    m_File.WriteFloat(settings.m_PlayerSwayY);
    // Perspective is taken from the mission rather than from its settings, which is also where
    // ReadSettings puts it.
    WriteGameFlag(m_File, m_Mission.IsPerspective());
    m_File.WriteUInt(static_cast<uint32_t>(settings.m_MaxPowerUps));
    m_File.WriteFloat(settings.m_ScreenTimer);
    m_File.WriteFloat(settings.m_WallDamage);
    WriteGameLights(m_File, m_Mission);
}

void CMissionWriter::WriteElements()
{
    WriteGameElements(m_File, m_Mission);
}

/*
 * Reads the few fields a mission is listed by, jumping to their sections by offset and passing
 * over the rest. The file's version decides how long the section table is, how the info is laid
 * out and which slot the objectives take, so header and table come before the first seek. Results
 * go straight into the caller's summary, which may be partly filled after a failure.
 */
#include "MissionLoad/MissionSummary.h"

#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Mission/MissionFileFormat.h"
#include "MissionLoad/MissionInfoRecords.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x1C5, "Source/MissionLoad/MissionSummary"};

// Section tables grew with the format: versions before 18 held 12 sections, 18 to 20 held 14.
constexpr uint32_t kFourteenSectionsFrom = 18;
constexpr uint32_t kFifteenSectionsFrom = 21;
// The shorter tables lack the object sets, so the objectives come one slot earlier.
constexpr uint32_t kObjectivesSlotWithoutSets = 10;

bool Fail(const char* what)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Mission summary: %s", what);
    return false;
}

bool ReadOldInfo(Corvath::FsFile& file, SMissionInfo& info)
{
    // Before version 18 the info is three plain strings in this order; the first that fails stops
    // the read.
    return ReadGameString(file, info.m_Name) && ReadGameString(file, info.m_Author) &&
           ReadGameString(file, info.m_Description);
}

} // namespace

bool ReadMissionSummary(Corvath::FsFile& file, SMissionSummary& summary,
                        const ICampaignFinder* const campaigns)
{
    SGameFileHeader header;
    if (!ReadGameFileStart(file, header) || header.m_Magic != kMissionMagic || header.m_Reserved != 0 ||
        header.m_Version == 0)
    {
        return Fail("not a mission file");
    }
    const uint32_t version = header.m_Version;
    // Version 17 gives 12, versions 18 and 20 give 14, and 21 gives 15.
    const uint32_t count = version < kFourteenSectionsFrom ? 12 : version < kFifteenSectionsFrom ? 14 : 15;
    if (!ReadSectionTable(file, header, count))
    {
        return Fail("the section table is cut short");
    }
    // Only a table of the current length uses the current slot number; a version 20 file, with 14
    // sections, has its objectives in slot 10.
    const uint32_t objectivesSlot = count == kMissionSectionCount ? static_cast<uint32_t>(kSectionObjectives)
                                                                  : kObjectivesSlotWithoutSets;
    file.Seek(header.m_Sections[kSectionInfo], Corvath::FS_SEEK_START);
    const bool info = version < kFourteenSectionsFrom ? ReadOldInfo(file, summary.m_Info)
                                                      : ReadMissionInfoRecord(file, summary.m_Info);
    if (!info)
    {
        return Fail("the name, author or description does not read");
    }
    file.Seek(header.m_Sections[kSectionCampaign], Corvath::FS_SEEK_START);
    if (!ReadMissionCampaignRecord(file, campaigns, summary.m_Info))
    {
        return false;
    }
    file.Seek(header.m_Sections[objectivesSlot], Corvath::FS_SEEK_START);
    return ReadObjectiveRecords(file, summary.m_Objectives);
}

/*
 * Loads a mission file into the mission it was given. It checks the header, chooses the layout for
 * the file's version and then visits the sections in that layout's order, seeking to each by its
 * offset in the section table. Sections write straight into m_Mission, so a failure midway keeps
 * what the earlier ones set and is told to the caller only by the false result. The order matters:
 * object sets have to be loaded before the objects made from them.
 */
#include "MissionLoad/MissionReader.h"

#include "Core/GameFileFields.h"
#include "Core/MapEntry.h"
#include "Core/ObjectSets.h"
#include "File/FsFile.h"
#include "Map/Map.h"
#include "Mission/Mission.h"
#include "Mission/MissionFileFormat.h"
#include "MissionLoad/MissionInfoRecords.h"
#include "MissionLoad/MissionObjectReader.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x1C1, "Source/MissionLoad/MissionReader"};

constexpr uint32_t kSetSlotLimit = 255;
// A set's slot and a path of at least its NUL.
constexpr uint64_t kLeastSetBytes = 5;
// The set that files from before the object sets draw their objects from.
constexpr const char* kDefaultObjectSet = "Objects/Mendrel.pak";

void LogInfo(const char* text)
{
    // The text goes through "%s" so that a percent sign in it is not taken as a format.
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "%s", text);
}

} // namespace

bool CMissionReader::Fail(const char* what) const
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Mission file: %s at byte %llu", what, static_cast<unsigned long long>(m_File.Tell()));
    return false;
}

// Guards every loop that trusts a stored count. Both the fixed limit and the bytes left must allow
// it: 300 object sets exceed 255, and 100 sets of at least 5 bytes are refused when only 400 bytes
// remain. The product is 64 bits wide, so a huge count cannot wrap past the check.
bool CMissionReader::ReadCount(uint32_t& count, const uint32_t limit, const uint64_t leastBytes,
                               const char* what)
{
    if (!m_File.ReadUInt(count))
    {
        return Fail("a list count is cut short");
    }
    if (count > limit || count * leastBytes > BytesLeft(m_File))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Mission file: %u %s are more than %u or than the %llu bytes left hold", count,
                           what, limit, static_cast<unsigned long long>(BytesLeft(m_File)));
        return false;
    }
    return true;
}

bool CMissionReader::Read()
{
    const IMapEntry* const entry = m_Mission.GetEntry();
    // A mission without an entry still loads; the path serves only the log line.
    const std::string path = entry != nullptr ? entry->GetInnerPath() : std::string();
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Loading Mission: %s",
                       path.c_str());
    SGameFileHeader header;
    if (!ReadGameFileStart(m_File, header) || header.m_Magic != kMissionMagic)
    {
        return Fail("not a mission file");
    }
    bool read = false;
    if (header.m_Reserved != 0 || header.m_Version == 0 || header.m_Version > kMissionVersion)
    {
        // The false from Fail is not returned here, so that the closing log line below is still
        // written. That line therefore does not mean success; read does.
        Fail("a mission file of an unknown version");
    }
    else
    {
        // The layout must exist before any section is read, since LogSection and the section
        // readers use m_Layout without checking it.
        m_Layout.emplace(header.m_Version);
        read = ReadSections();
    }
    LogInfo("Done Loading Mission!");
    return read;
}

void CMissionReader::LogSection(const char* text) const
{
    if (m_Layout->m_LogsSections)
    {
        LogInfo(text);
    }
}

bool CMissionReader::ReadSections()
{
    LogSection("Loading TOC");
    const std::vector<EMissionSection>& slots = m_Layout->m_Slots;
    SGameFileHeader header;
    // The number of offsets expected is the number of slots in this version's layout, so
    // m_Sections[i] belongs to slots[i] in the loop below.
    if (!ReadSectionTable(m_File, header, static_cast<uint32_t>(slots.size())))
    {
        return Fail("the section table is cut short");
    }
    for (size_t i = 0; i < slots.size(); ++i)
    {
        LogSection(kMissionSectionTexts[slots[i]]);
        // Seeking to each offset means that a section need not read up to its last byte for the
        // next one to start correctly.
        m_File.Seek(header.m_Sections[i], Corvath::FS_SEEK_START);
        if (!ReadSection(slots[i]))
        {
            return false;
        }
    }
    return true;
}

bool CMissionReader::ReadSection(const EMissionSection slot)
{
    switch (slot)
    {
    case kSectionInfo:
        return ReadInfo();
    case kSectionCampaign:
        if (!ReadCampaign())
        {
            return false;
        }
        // Tied to the campaign section, so a layout without object sets needs its campaign slot
        // ahead of the objects for the default set to be there in time.
        LoadDefaultObjectSet();
        return true;
    case kSectionObjectSets:
        return ReadObjectSets();
    case kSectionMap:
        return ReadMap();
    case kSectionCamera:
        return ReadCamera();
    case kSectionPlayers:
        return ReadPlayers();
    case kSectionObjects:
        return ReadObjects();
    case kSectionRegions:
        return ReadRegions();
    case kSectionTimers:
        return ReadTimers();
    case kSectionVariables:
        return ReadVariables();
    case kSectionTriggers:
        return ReadTriggers();
    case kSectionObjectives:
        return ReadObjectives();
    case kSectionForces:
        return ReadForces();
    case kSectionSettings:
        return ReadSettings();
    case kSectionElements:
        return ReadElements();
    default:
        return false;
    }
}

bool CMissionReader::ReadInfo()
{
    if (m_Layout->m_LongDescription)
    {
        // The record reader logs its own errors, so its result is passed on without Fail. The
        // older form below reads the description as an ordinary string.
        return ReadMissionInfoRecord(m_File, m_Mission.m_Info);
    }
    SMissionInfo& info = m_Mission.m_Info;
    return (ReadGameString(m_File, info.m_Name) && ReadGameString(m_File, info.m_Author) &&
            ReadGameString(m_File, info.m_Description)) ||
           Fail("the name, author or description is cut short");
}

void CMissionReader::LoadDefaultObjectSet()
{
    const std::vector<EMissionSection>& slots = m_Layout->m_Slots;
    // The layout decides, not the content: a file that has the section but lists no sets does not
    // get the default one.
    const bool hasSets = std::find(slots.begin(), slots.end(), kSectionObjectSets) != slots.end();
    // Whether it loads shows in the objects, which stay unknown without it.
    if (!hasSets && m_Mission.m_Services.m_ObjectSets != nullptr)
    {
        m_Mission.m_Services.m_ObjectSets->LoadSetByName(kDefaultObjectSet);
    }
}

bool CMissionReader::ReadCampaign()
{
    return ReadMissionCampaignRecord(m_File, m_Mission.m_Services.m_Campaigns, m_Mission.m_Info);
}

bool CMissionReader::ReadObjectSets()
{
    uint32_t count = 0;
    if (!ReadCount(count, kSetSlotLimit, kLeastSetBytes, "object sets"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t slot = 0;
        std::string path;
        if (!m_File.ReadUInt(slot) || !ReadGameString(m_File, path))
        {
            return Fail("an object set is cut short");
        }
        // A set that does not load leaves its objects unknown, which is no reason to give up the mission.
        if (m_Mission.m_Services.m_ObjectSets != nullptr)
        {
            // The slot is passed on as stored, and the loop carries on whatever comes of the load.
            // Without a set service the entries are still read, and simply not used.
            m_Mission.m_Services.m_ObjectSets->LoadSet(slot, path);
        }
    }
    return true;
}

bool CMissionReader::ReadMap()
{
    CMap& map = *m_Mission.GetMap();
    // Versions that store no backdrop settings get these fixed ones, and the map data then starts
    // right at the section's offset.
    if (!m_Layout->m_BackdropSettings)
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
    return map.ReadFrom(&m_File, &m_Mission.GetSimulation());
}

bool CMissionReader::ReadPlayers()
{
    // The file holds no count: the size of m_PlayerStarts fixes how many starts are read, each of
    // five words or 20 bytes.
    for (SPlayerStart& start : m_Mission.m_PlayerStarts)
    {
        uint32_t force = 0;
        if (!m_File.ReadFloat(start.m_X) || !m_File.ReadFloat(start.m_Y) || !m_File.ReadFloat(start.m_Z) ||
            !m_File.ReadFloat(start.m_Angle) || !m_File.ReadUInt(force))
        {
            return Fail("a player start is cut short");
        }
        start.m_Force = static_cast<int32_t>(force);
    }
    return true;
}

bool CMissionReader::ReadObjects()
{
    // The object reader lives for this call only and derives its own layout from the version. If
    // it fails, the objects already added stay in the mission.
    return CMissionObjectReader(m_Mission, m_Mission.m_Services.m_Objects, m_File, m_Layout->m_Version)
        .Read();
}

bool CMissionReader::ReadObjectives()
{
    return ReadObjectiveRecords(m_File, m_Mission.m_Objectives);
}

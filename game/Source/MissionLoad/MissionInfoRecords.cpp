/*
 * Reads a mission's descriptive records: its texts, its campaign and its objectives. Each reader
 * takes its fields in file order from the current position and returns false once a failure has
 * been logged. Sizes taken from the file are bounded before memory is set aside for them.
 */
#include "MissionLoad/MissionInfoRecords.h"

#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/MapEntry.h"
#include "File/FsFile.h"
#include "Mission/Mission.h"
#include "Mission/MissionFileFormat.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x1C0, "Source/MissionLoad/MissionInfoRecords"};

// Id and three flags, then two strings of at least their NUL.
constexpr uint64_t kLeastObjectiveBytes = 18;

bool Fail(Corvath::FsFile& file, const char* what)
{
    // Every failure is logged from this one line, so the text tells them apart. The offset is
    // where reading stopped, not where the record began.
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Mission file: %s at byte %llu", what, static_cast<unsigned long long>(file.Tell()));
    return false;
}

} // namespace

bool ReadMissionInfoRecord(Corvath::FsFile& file, SMissionInfo& info)
{
    uint32_t length = 0;
    if (!ReadGameString(file, info.m_Name) || !ReadGameString(file, info.m_Author) || !file.ReadUInt(length))
    {
        return Fail(file, "the name, author or description length is cut short");
    }
    // Limited before the string is made, so a damaged length cannot demand more memory than the
    // longest description.
    length = std::min(length, kMissionDescriptionLimit);
    std::string description(length, '\0');
    if (length > BytesLeft(file) || file.Read(description.data(), length) != length)
    {
        return Fail(file, "the description is cut short");
    }
    // Stored only when fully read; the name and author may already have been replaced when the
    // description fails.
    info.m_Description = std::move(description);
    return true;
}

bool ReadMissionCampaignRecord(Corvath::FsFile& file, const ICampaignFinder* const campaigns,
                               SMissionInfo& info)
{
    std::string name;
    if (!ReadGameString(file, name))
    {
        return Fail(file, "the campaign name is cut short");
    }
    // Without a finder the campaign becomes null and the read still succeeds, as the name has been
    // consumed either way.
    info.m_Campaign = campaigns != nullptr ? campaigns->FindCampaign(name) : nullptr;
    return true;
}

bool ReadObjectiveRecords(Corvath::FsFile& file, ObjectiveList& objectives)
{
    uint32_t count = 0;
    if (!file.ReadUInt(count))
    {
        return Fail(file, "the objective count is cut short");
    }
    // The least size is 64 bits wide, so the product cannot wrap: 10 objectives need at least 180
    // bytes left.
    if (count > CMission::kObjectiveLimit || count * kLeastObjectiveBytes > BytesLeft(file))
    {
        return Fail(file, "more objectives than a mission holds or the file has room for");
    }
    // A refused count leaves the old objectives in place; a failure further down leaves those read
    // up to then.
    objectives.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        auto objective = std::make_unique<SObjective>();
        uint32_t id = 0;
        if (!file.ReadUInt(id) || !ReadGameFlag(file, objective->m_Active) ||
            !ReadGameFlag(file, objective->m_Complete) || !ReadGameFlag(file, objective->m_Secret) ||
            !ReadGameString(file, objective->m_Name) || !ReadGameString(file, objective->m_Description))
        {
            return Fail(file, "an objective is cut short");
        }
        objective->m_Id = static_cast<int32_t>(id);
        objectives.push_back(std::move(objective));
    }
    return true;
}

/*
 * Reads just the description and the mission paths of a campaign file into an SCampaignInfo,
 * without a CCampaign. ReadCampaignSummary checks the header, reads the first two section offsets
 * and seeks to each section in turn. The helpers ReadInfo and ReadMissions only return false, and
 * the caller logs the failure once. On failure the info may be partly filled.
 */
#include "CampaignLoad/CampaignSummary.h"

#include "Campaign/CampaignFileFormat.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x2A5, "Source/CampaignLoad/CampaignSummary"};

// The same limit as the campaign reader puts on its mission list, so both refuse the same counts.
constexpr uint32_t kMissionLimit = 10000;

bool Fail(Corvath::FsFile& file, const char* what)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Campaign summary: %s at byte %llu", what,
                       static_cast<unsigned long long>(file.Tell()));
    return false;
}

bool ReadInfo(Corvath::FsFile& file, const uint32_t version, SCampaignInfo& info)
{
    if (!ReadGameString(file, info.m_Title) || !ReadGameString(file, info.m_Author) ||
        !ReadGameString(file, info.m_Description))
    {
        return false;
    }
    // Derived from the number alone and not looked up in the layout table, so a version above 12
    // is still read here although the full reader refuses it.
    const ECampaignInfoForm form = CampaignInfoForm(version);
    if (form == ECampaignInfoForm::MatchingSave && !ReadGameFlag(file, info.m_RequireMatchingSave))
    {
        return false;
    }
    if (form == ECampaignInfoForm::Texts)
    {
        return true;
    }
    // Its value is not used, but the word must be consumed to reach the names.
    uint32_t reserved = 0;
    if (!file.ReadUInt(info.m_DifficultyMask) || !file.ReadUInt(reserved))
    {
        return false;
    }
    for (std::string& name : info.m_DifficultyNames)
    {
        if (!ReadGameString(file, name))
        {
            return false;
        }
    }
    return true;
}

bool ReadMissions(Corvath::FsFile& file, SCampaignInfo& info)
{
    uint32_t count = 0;
    // Each path takes at least its NUL.
    if (!file.ReadUInt(count) || count > kMissionLimit || count > BytesLeft(file))
    {
        return false;
    }
    // Replaces any earlier list. If a path fails to read, the entries after it remain empty
    // strings.
    info.m_Missions.assign(count, std::string());
    for (std::string& path : info.m_Missions)
    {
        if (!ReadGameString(file, path))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadCampaignSummary(Corvath::FsFile& file, SCampaignInfo& info)
{
    SGameFileHeader header;
    if (!ReadGameFileStart(file, header) || header.m_Magic != kCampaignMagic || header.m_Reserved != 0)
    {
        return Fail(file, "not a campaign file");
    }
    // Two offsets are enough, as the description and the missions are slots 0 and 1 in every
    // version.
    if (!ReadSectionTable(file, header, 2))
    {
        return Fail(file, "the section table is cut short");
    }
    file.Seek(header.m_Sections[kCampaignInfo], Corvath::FS_SEEK_START);
    if (!ReadInfo(file, header.m_Version, info))
    {
        return Fail(file, "the description is cut short");
    }
    // Goes by the offset because ReadInfo need not have stopped where the mission list begins.
    file.Seek(header.m_Sections[kCampaignMissions], Corvath::FS_SEEK_START);
    if (!ReadMissions(file, info))
    {
        return Fail(file, "the mission list does not read");
    }
    return true;
}

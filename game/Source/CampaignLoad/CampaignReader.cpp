/*
 * Drives the load of a campaign file: Read checks the header, picks the layout for its version and
 * hands over to ReadSections, which seeks to each section in kCampaignSectionOrder and dispatches
 * through a table of member functions. The section methods share m_File, m_Campaign and m_Layout,
 * so the layout must be set before any of them runs. They report problems through Fail or
 * ReadCount, and the first false result stops the load.
 */
#include "CampaignLoad/CampaignReader.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignFileFormat.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x2A1, "Source/CampaignLoad/CampaignReader"};

} // namespace

void CCampaignReader::LogStep(const char* text) const
{
    // Dereferences m_Layout, so this may be called only after Read has found a layout.
    if (m_Layout->m_Logged)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "%s", text);
    }
}

// Its result is always false, so a caller can log and give up in one return statement. The logged
// position is where the file stands after the failed read, not where the field began.
bool CCampaignReader::Fail(const char* what) const
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Campaign file: %s at byte %llu", what,
                       static_cast<unsigned long long>(m_File.Tell()));
    return false;
}

bool CCampaignReader::ReadCount(uint32_t& count, const uint64_t limit, const uint64_t leastBytes,
                                const char* what)
{
    if (!m_File.ReadUInt(count))
    {
        return Fail("a list count is cut short");
    }
    // The product is formed in 64 bits because leastBytes is 64 bits wide, so a large count cannot
    // wrap around. With 5 bytes per record and 254 bytes left, a count of 50 passes (250) and 51
    // fails (255).
    if (count > limit || count * leastBytes > BytesLeft(m_File))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Campaign file: %u %s are more than %llu or than the %llu bytes left hold", count,
                           what, static_cast<unsigned long long>(limit),
                           static_cast<unsigned long long>(BytesLeft(m_File)));
        return false;
    }
    return true;
}

bool CCampaignReader::Read()
{
    const ICampaignEntry* const entry = m_Campaign.m_Entry;
    const std::string path = entry != nullptr ? entry->GetPackPath() : std::string();
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Loading Campaign: %s",
                       path.c_str());
    SGameFileHeader header;
    if (!ReadGameFileStart(m_File, header))
    {
        return Fail("the header is cut short");
    }
    bool read = false;
    // May be null here; the branches below test it before ReadSections uses it.
    m_Layout = FindCampaignLayout(header.m_Version);
    if (header.m_Magic != kCampaignMagic)
    {
        // The result of Fail is not needed, as read is still false; the closing log line is
        // written either way.
        Fail("not a campaign file");
    }
    else if (header.m_Reserved != 0 || m_Layout == nullptr)
    {
        Fail("a campaign file of an unknown version");
    }
    else
    {
        read = ReadSections();
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Done Loading Campaign!");
    return read;
}

bool CCampaignReader::ReadSections()
{
    LogStep("Loading TOC");
    SGameFileHeader header;
    if (!ReadSectionTable(m_File, header, m_Layout->m_SectionCount))
    {
        return Fail("the section table is cut short");
    }
    m_Sections = header.m_Sections;
    for (const ECampaignSection slot : kCampaignSectionOrder)
    {
        // Version 1 has 10 offsets, so slots 10 to 13 are passed over; with 13 offsets only slot
        // 13 is.
        if (slot < m_Layout->m_SectionCount)
        {
            LogStep(kCampaignSectionTexts[slot]);
            m_File.Seek(m_Sections[slot], Corvath::FS_SEEK_START);
            if (!ReadSection(slot))
            {
                return false;
            }
        }
        // Files without a Components section get the game's definitions where it would be.
        if (slot == kCampaignComponents && m_Layout->m_GameDefinitions)
        {
            // Runs after the section when the file has one, so the campaign's own definitions are
            // already in place when the check for none is made.
            m_Campaign.CopyGameDefinitionsWhenNone();
        }
    }
    return true;
}

bool CCampaignReader::ReadSection(const uint32_t slot)
{
    using Section = bool (CCampaignReader::*)();
    // Indexed by slot number, so the order must follow the values of ECampaignSection and not the
    // reading order. An entry left out at the end would be a null pointer and crash when called.
    static constexpr std::array<Section, kCampaignSectionCount> kSections = {
        &CCampaignReader::ReadInfo,     &CCampaignReader::ReadMissions,   &CCampaignReader::ReadObjectSets,
        &CCampaignReader::ReadLevels,   &CCampaignReader::ReadStart,      &CCampaignReader::ReadPaths,
        &CCampaignReader::ReadMap,      &CCampaignReader::ReadObjects,    &CCampaignReader::ReadVariables,
        &CCampaignReader::ReadTriggers, &CCampaignReader::ReadTimers,     &CCampaignReader::ReadSettings,
        &CCampaignReader::ReadElements, &CCampaignReader::ReadComponents,
    };
    return (this->*kSections[slot])();
}

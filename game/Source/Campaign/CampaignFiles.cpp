// The campaign file through the campaign's catalogue entry, by its reader and writer.

#include "Campaign/Campaign.h"

#include "Campaign/CampaignEntry.h"
#include "CampaignLoad/CampaignReader.h"
#include "CampaignSave/CampaignWriter.h"

#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x234, "Source/Campaign/CampaignFiles"};

} // namespace

bool CCampaign::ReadFrom(Corvath::FsFile& file)
{
    return CCampaignReader(*this, file).Read();
}

bool CCampaign::WriteTo(Corvath::FsFile& file)
{
    return CCampaignWriter(*this, file).Write();
}

bool CCampaign::Save()
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    // The new file takes the old one's place only once it is written whole, so a failed save loses
    // nothing; the copy keeps the file as it was before this save, and without it nothing is written.
    if (!m_Entry->Backup())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign file of %s could not be backed up; it is not saved",
                           m_Entry->GetFileName().c_str());
        return false;
    }
    Corvath::FsFile* const file = m_Entry->Open(true, true);
    if (file == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign file of %s does not open for writing",
                           m_Entry->GetFileName().c_str());
        return false;
    }
    const bool written = WriteTo(*file);
    const bool closed = m_Entry->Close();
    if (!closed)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign file of %s could not be written whole; the old file stays",
                           m_Entry->GetFileName().c_str());
    }
    return written && closed;
}

bool CCampaign::Load(const bool allowCreate)
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    if (Corvath::FsFile* const file = m_Entry->Open(false, false))
    {
        const bool read = ReadFrom(*file);
        m_Entry->Close();
        return read;
    }
    if (!allowCreate)
    {
        return false;
    }
    New();
    return true;
}

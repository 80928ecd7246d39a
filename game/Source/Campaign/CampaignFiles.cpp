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
    Corvath::FsFile* const file = m_Entry->Open(true, true);
    if (file == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign file of %s does not open for writing",
                           m_Entry->GetFileName().c_str());
        return false;
    }
    const bool written = WriteTo(*file);
    m_Entry->Close();
    return written;
}

bool CCampaign::Load(const bool allowCreate)
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    if (Corvath::FsFile* const file = m_Entry->Open(false, true))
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

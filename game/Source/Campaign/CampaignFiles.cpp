// The campaign's files through its catalogue entry. The campaign file and the saved game have readers and
// writers of their own; until they are given to the campaign, reading and writing fail with an error.

#include "Campaign/Campaign.h"

#include "Campaign/CampaignEntry.h"

#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x234, "Source/Campaign/CampaignFiles"};

bool Unsupported(const char* const what)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "The campaign cannot %s yet",
                       what);
    return false;
}

} // namespace

bool CCampaign::ReadFrom(Corvath::FsFile&)
{
    return Unsupported("read a campaign file");
}

bool CCampaign::WriteTo(Corvath::FsFile&)
{
    return Unsupported("write a campaign file");
}

bool CCampaign::Save()
{
    return Unsupported("save its campaign file");
}

bool CCampaign::SaveState()
{
    return Unsupported("save its state");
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

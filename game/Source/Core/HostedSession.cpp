/*
 * Starts a campaign as a network host: it describes the campaign in a session record, offers the
 * pack file to joining computers, pushes the campaign's states and then begins hosting. The record
 * is filled in two stages, the text and settings by MakeHostedSession and the digest by OfferPack,
 * and must be complete before the network layer gets it.
 */
#include "Core/HostedSession.h"

#include "Campaign/CampaignEntry.h"
#include "Core/CoreNetwork.h"
#include "Core/GameStarts.h"
#include "Vandek/GameConfig.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x118, "Source/Core/HostedSession"};

constexpr double kMicrosecondsPerSecond = 1000000.0;

void LogCannotHost(const ICampaignEntry& campaign, const char* why)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Cannot host %s: %s",
                       campaign.GetName().c_str(), why);
}

// The pack's digest into the record while joining computers are offered the pack file.
bool OfferPack(const ICampaignEntry& campaign, ICoreNetwork& network, SNetSession& session)
{
    const std::string packPath = campaign.GetPackPath();
    Corvath::FsFile* const pack = Corvath::FsOpenFile(packPath.c_str(), Corvath::FS_OPEN_READ_ONLY);
    if (pack == nullptr)
    {
        return false;
    }
    // The digest is taken from the same path that is offered next, and the handle is closed before
    // the offer.
    pack->ComputeSha1(session.m_Digest.data());
    pack->Close();
    network.OfferFile(packPath);
    return true;
}
} // namespace

SNetSession MakeHostedSession(const ICampaignEntry& campaign, const SGameConfig& config,
                              const double clockSeconds)
{
    SNetSession session;
    // The fraction of a microsecond is cut off: 1.5 seconds gives 1500000. The clock must not be
    // negative, since the target is unsigned.
    session.m_StartTime = static_cast<uint64_t>(clockSeconds * kMicrosecondsPerSecond);
    session.m_Port = config.m_HostPort;
    session.m_CampaignName = campaign.GetName();
    session.m_FileName = campaign.GetFileName();
    session.m_Description = campaign.GetDescription();
    session.m_Author = campaign.GetAuthor();
    session.m_HostName = config.m_Name;
    if (!config.m_Password.empty())
    {
        // The record only tells that a password is set; the password itself is not copied into it.
        session.m_Flags |= kSessionHasPassword;
    }
    return session;
}

std::unique_ptr<SNetSession> HostCampaignStates(const SGameStarts& starts, const SGameConfig& config,
                                                const double clockSeconds, ICampaignEntry& campaign,
                                                const SCampaignSaveEntry* const save)
{
    // Passing this check allows the network object to be dereferenced below and the result of
    // StartCampaignStates to be ignored.
    if (!CanStartCampaign(starts))
    {
        return nullptr;
    }
    auto session = std::make_unique<SNetSession>(MakeHostedSession(campaign, config, clockSeconds));
    if (campaign.Open(false, false) == nullptr)
    {
        LogCannotHost(campaign, "its pack does not open");
        return nullptr;
    }
    const bool offered = OfferPack(campaign, *starts.m_Network, *session);
    // Closed before the result is looked at, so the campaign is closed again whether or not the
    // offer worked.
    campaign.Close();
    if (!offered)
    {
        LogCannotHost(campaign, "its pack file does not open");
        return nullptr;
    }
    StartCampaignStates(starts, campaign, save);
    // Comes last, when the digest is in the record and the campaign's states are on the stack.
    starts.m_Network->BeginHosting(*session);
    return session;
}

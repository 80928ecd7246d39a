#include "Core/HostedSession.h"

#include "Vandek/GameConfig.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x131, "Source/Core/HostedSession"};

constexpr double kMicrosecondsPerSecond = 1000000.0;
} // namespace

std::optional<SNetSession> MakeHostedSession(const SHostedCampaign& campaign, const SGameConfig& config,
                                             const double clockSeconds)
{
    const std::optional<CampaignDigest> digest = ComputeFileDigest(campaign.packPath.c_str());
    if (!digest)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: its pack %s does not open", campaign.name.c_str(),
                           campaign.packPath.c_str());
        return std::nullopt;
    }
    SNetSession session;
    session.m_StartTime = static_cast<uint64_t>(clockSeconds * kMicrosecondsPerSecond);
    session.m_Port = config.m_HostPort;
    session.m_CampaignName = campaign.name;
    session.m_FileName = campaign.fileName;
    session.m_Description = campaign.description;
    session.m_Author = campaign.author;
    session.m_HostName = config.m_Name;
    session.m_Digest = *digest;
    if (!config.m_Password.empty())
    {
        session.m_Flags |= kSessionHasPassword;
    }
    return session;
}

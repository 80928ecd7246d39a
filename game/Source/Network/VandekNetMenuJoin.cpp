// The main menu's join: the connection to a typed or found host, and the campaign the host plays.
#include "Network/VandekNet.h"

#include "Campaign/CampaignSearch.h"
#include "Network/MainMenuNetwork.h"
#include "Network/NetMessageId.h"
#include "Network/NetSession.h"
#include "Vandek/GameConfig.h"

#include "Toolbox/Log.h"

#include <netinet/in.h>

namespace
{
const Corvath::LogSource kLog{0x520, "Source/Network/VandekNetMenuJoin"};
} // namespace

bool VandekNet::JoinHost(const uint32_t address, const uint16_t port, const std::string& password)
{
    if (m_Hosting || GetServerConnection() != nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "No join while hosting or joined");
        return false;
    }
    SetJoinPassword(password);
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_addr.s_addr = address;
    host.sin_port = port;
    return Join(host) == kConnectStarted;
}

void VandekNet::OfferHostedGame(const SNetSession& session)
{
    m_HostedCampaign.reset();
    // Joiners take only a safe pack name; another would leave them without the campaign.
    if (IsAcceptableCampaignName(session.m_FileName) &&
        session.m_FileName.size() <= SNetCampaignInfo::kMaxFileName)
    {
        m_HostedCampaign = SNetCampaignInfo{session.m_FileName, session.m_Digest};
    }
    else
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Joiners cannot be told of the campaign file %s", session.m_FileName.c_str());
    }
    // A game played here alone is not offered to the local network.
    if (m_Config == nullptr || m_Config->m_Networked)
    {
        // Joiners come to the port listened on, which the session's 0 leaves to the system.
        SNetSession offered = session;
        offered.m_Port = GetListenPort();
        OfferLanGame(offered);
    }
}

void VandekNet::SendCampaignInfoTo(VandekConnection& record)
{
    if (!m_HostedCampaign)
    {
        return;
    }
    Corvath::NetPacketRef info = Corvath::PacketOps::NewPacket(
        SRV_CAMPAIGN_INFO, SNetCampaignInfo::kMaxFileName + 1 + kCampaignDigestSize + 8);
    WriteCampaignInfo(*info, *m_HostedCampaign);
    SendTo(record, info);
}

// Client: the host's campaign; the menu finds it here or has it copied.
int VandekNet::OnCampaignInfo(VandekConnection& record, Corvath::NetPacket& packet)
{
    if (m_Hosting)
    {
        CountViolation(record, "campaign info from a client");
        return 1;
    }
    const std::optional<SNetCampaignInfo> info = ReadCampaignInfo(packet);
    if (!info)
    {
        return Malformed(record, SRV_CAMPAIGN_INFO);
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "The host plays %s",
                       info->m_FileName.c_str());
    m_MainMenu->OnCampaignOffered(info->m_FileName, info->m_Digest);
    return 1;
}

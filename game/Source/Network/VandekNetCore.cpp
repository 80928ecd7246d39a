#include "Campaign/CampaignPlayer.h"
#include "Network/NetMessageId.h"
#include "Network/NetSession.h"
#include "Network/VandekNet.h"
#include "Vandek/GameConfig.h"

#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <netinet/in.h>

#include <cinttypes>

namespace
{

const Corvath::LogSource kLog{0x390, "Source/Network/VandekNetCore"};

} // namespace

std::unique_ptr<VandekNet> VandekNet::CreateForCore(Corvath::SystemClock& clock, const SGameConfig& config)
{
    auto net = std::make_unique<VandekNet>(clock);
    if (!net->Init(config.m_BanList))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The network session did not start; network play is off");
        return nullptr;
    }
    net->m_Config = &config;
    net->SetPortMapping(RouterMapping());
    return net;
}

platform::net::PortMapper::Options VandekNet::RouterMapping()
{
    platform::net::PortMapper::Options mapping;
    mapping.m_Description = kMappingDescription;
    return mapping;
}

bool VandekNet::IsAuthority() const
{
    return m_Hosting || GetServerConnection() == nullptr;
}

void VandekNet::BeginHosting(const SNetSession& session)
{
    if (m_Config != nullptr)
    {
        // The settings pages may have changed both since the last game.
        SetHostPassword(m_Config->m_Password);
        m_Bans = {};
        m_Bans.Load(m_Config->m_BanList);
        ApplyBanList();
    }
    if (!BeginHosting(session.m_Port, INADDR_ANY))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: port %u cannot be had", session.m_CampaignName.c_str(),
                           static_cast<unsigned>(session.m_Port));
    }
}

void VandekNet::LoadMission(const int32_t levelId, const int32_t missionId)
{
    // A client asks only for its own controlling player; the others load when the host says so.
    if (!m_Hosting)
    {
        const int32_t slot = ControllingSlot();
        if (slot < 0 || !m_Slots[static_cast<size_t>(slot)].m_Local)
        {
            return;
        }
    }
    StartMission(static_cast<uint32_t>(levelId), static_cast<uint32_t>(missionId));
}

void VandekNet::LeaveMission()
{
    if (m_Hosting)
    {
        Send(Corvath::PacketOps::NewPacket(SRV_OUT_OF_MISSION, 8));
    }
    m_Loading = false;
    m_InGame = false;
}

void VandekNet::OfferFile(Corvath::FsFile& file)
{
    // Serving the pack to joiners is the remote-file server's; the session only notes the offer.
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Campaign pack offered: %" PRIu64 " bytes", file.GetSize());
}

void VandekNet::UsePlayerSlot(const int32_t slot, Corvath::CGameController* const controller)
{
    if (slot < 0 || slot >= kSlots)
    {
        return;
    }
    SNetPlayer& entry = m_Slots[static_cast<size_t>(slot)];
    entry.m_Local = true;
    entry.m_Controller = controller;
}

void VandekNet::SendPlayerProfile(const ICampaignPlayer& player)
{
    // The profile's image travels with the game messages; the session only notes the choice.
    Corvath::Log2Write(Corvath::LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(),
                       "Profile chosen for slot %d", player.GetSlot());
}

/*
 * Holds the calls by which the game sets up and steers network play: creating the session,
 * hosting, starting and leaving missions, and handing over local players. CreateForCore comes
 * first and yields null when the session cannot start. BeginHosting takes password and bans from
 * the config, needs the port, and then publishes the pack that an earlier OfferFile left behind. A
 * computer that hosts, or has no server connection, is its own authority.
 */
#include "Campaign/CampaignPlayer.h"
#include "Network/NetMessageId.h"
#include "Network/NetSession.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"
#include "Vandek/GameConfig.h"

#include "Toolbox/Log.h"

#include <netinet/in.h>

#include <utility>

namespace
{

const Corvath::LogSource kLog{0x390, "Source/Network/VandekNetCore"};

} // namespace

std::unique_ptr<VandekNet> VandekNet::CreateForCore(Corvath::SystemClock& clock, const SGameConfig& config)
{
    auto net = std::make_unique<VandekNet>(clock);
    // Games on the local network are found and answered on the usual port.
    SLanSettings lan;
    lan.m_Enabled = true;
    net->SetLanSettings(lan);
    if (!net->Init(config.m_BanList))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The network session did not start; network play is off");
        return nullptr;
    }
    // Only the address is kept, so the config must outlive the session; BeginHosting reads the
    // values that are current at that moment.
    net->m_Config = &config;
    net->SetPortMapping(RouterMapping());
    net->UseAsObjectMap();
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
        // Starting from an empty list keeps entries added by RefuseAddress during the last hosting
        // from simply staying on.
        m_Bans = {};
        m_Bans.Load(m_Config->m_BanList);
        ApplyBanList();
    }
    m_HostName = session.m_HostName;
    // An offer serves this hosting only.
    const std::string pack = std::exchange(m_OfferedPack, {});
    // The pack has already been moved out of its member, so a failed start uses the offer up and
    // OfferFile must be called again.
    if (!BeginHosting(session.m_Port, INADDR_ANY))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: port %u cannot be had", session.m_CampaignName.c_str(),
                           static_cast<unsigned>(session.m_Port));
        return;
    }
    if (!pack.empty())
    {
        PublishCampaignFile(pack);
    }
    OfferHostedGame(session);
}

void VandekNet::LoadMission(const int32_t levelId, const int32_t missionId)
{
    // A client asks only for its own controlling player; the others load when the host says so.
    if (!m_Hosting)
    {
        const int32_t slot = ControllingSlot();
        // The controlling slot is -1 without a controlling player, which must be caught before it
        // indexes the table.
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
    // Both flags are cleared on host and client alike; while either is set, OnRequestGameStart
    // turns new missions away.
    m_Loading = false;
    m_InGame = false;
}

void VandekNet::OfferFile(const std::string& packPath)
{
    m_OfferedPack = packPath;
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
    // Ties the size of the profile image to the size the message layout expects, so a change to
    // only one of them stops the build.
    static_assert(SPlayerProfile::kImageSize == NetLayout::kProfileBytes);
    const auto* const made = dynamic_cast<const CPlayer*>(&player);
    // Null for two reasons, a player that is not a CPlayer or one without a profile; both end in
    // the warning below.
    const SPlayerProfile* const profile = made != nullptr ? made->GetProfile() : nullptr;
    if (profile == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The player of slot %d has no profile to send", player.GetSlot());
        return;
    }
    const SPlayerProfile::Image image = profile->WriteImage();
    SendPlayerProfile(player.GetSlot(), image);
}

/*
 * Ties the network session to the loaded campaign: it remembers which campaign is open, keeps the
 * slot table in step with the players the campaign files, and starts missions. A client reports
 * its loaded campaign, which sets a flag in the receiver's record of that connection. A remote
 * mission request must come from the computer that owns the controlling slot and must not meet a
 * running mission; only then does StartCampaignMission look it up in the level under the
 * campaign's cursor.
 */
#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Campaign/CampaignMember.h"
#include "Network/NetMessageId.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "Vandek/GameConfig.h"

#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x391, "Source/Network/VandekNetCampaign"};

} // namespace

void VandekNet::CampaignLoaded(CCampaign& campaign)
{
    // The request map holds bare pointers handed over under the former campaign, so a change of
    // campaign drops them; loading the same one again keeps them.
    if (m_Campaign != &campaign)
    {
        m_RequestRecords.clear();
    }
    m_Campaign = &campaign;
    if (!m_Hosting && GetServerConnection() != nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Campaign is loaded");
        Send(Corvath::PacketOps::NewPacket(CLI_CAMPAIGN_LOADED, 8));
    }
}

int VandekNet::OnCampaignLoaded(VandekConnection& record, Corvath::NetPacket&)
{
    record.m_Loaded = true;
    return 1;
}

void VandekNet::SetControllingPlayer(const ICampaignMember* const player)
{
    if (player != nullptr)
    {
        SetController(player->GetSlot());
    }
}

void VandekNet::RequestPlayer(IPlayerSlotRecord& record)
{
    // Zero is treated as no request and nothing is filed. The map keeps the record's address, not
    // a copy, so the record must outlive its entry.
    const uint32_t request = AddPlayer();
    if (request != 0)
    {
        m_RequestRecords[request] = &record;
    }
}

// The campaign filed a player in its slot: the slot keeps the player; a host announces its own players.
void VandekNet::AddPlayer(ICampaignMember& player)
{
    const int32_t slot = player.GetSlot();
    if (slot < 0 || slot >= kSlots)
    {
        return;
    }
    SNetPlayer& entry = m_Slots[static_cast<size_t>(slot)];
    // Null when the member is not a CPlayer. The pointer is stored on clients as well, before the
    // part that only a host goes through.
    entry.m_Player = dynamic_cast<CPlayer*>(&player);
    // A slot already present is not announced again; filing its player a second time only
    // refreshes the pointer.
    if (!m_Hosting || !player.IsLocal() || entry.m_Present)
    {
        return;
    }
    entry.m_Present = true;
    entry.m_Local = true;
    // A null owner stands for a player of the host itself: GetPlayerConnection answers -1 for it.
    entry.m_Owner = nullptr;
    entry.m_Name = m_Config != nullptr ? m_Config->m_ComputerName : std::string("UNKNOWN");
    AnnounceSlot(slot, nullptr, 0);
}

void VandekNet::RemovePlayer(const int32_t slot, const bool local)
{
    if (m_Hosting || local)
    {
        RemovePlayer(static_cast<int>(slot));
    }
}

int32_t VandekNet::ControllingSlot() const
{
    const ICampaignMember* const controlling =
        m_Campaign != nullptr ? m_Campaign->GetControllingPlayer() : nullptr;
    return controlling != nullptr ? controlling->GetSlot() : -1;
}

bool VandekNet::StartCampaignMission(const uint32_t levelId, const uint32_t missionId)
{
    if (m_Campaign == nullptr)
    {
        return false;
    }
    // A mission already in play counts as success, whichever mission was asked for.
    if (m_Campaign->GetMissionInPlay() != nullptr)
    {
        return true;
    }
    // Missions start from the level the campaign's cursor is on.
    SCampaignLevel* const level = m_Campaign->GetCursor().GetLevel();
    if (level == nullptr || level->m_Id != levelId)
    {
        return false;
    }
    const auto found = std::find_if(level->m_Missions.begin(), level->m_Missions.end(),
                                    [missionId](const auto& slot)
                                    { return slot->m_Id == missionId && slot->m_Mission != nullptr; });
    if (found == level->m_Missions.end())
    {
        return false;
    }
    m_Campaign->StartMission(**found);
    return true;
}

// Host: the client whose player controls the campaign asks for a mission.
int VandekNet::OnRequestGameStart(VandekConnection& record, Corvath::NetPacket& packet)
{
    uint32_t levelId = 0;
    uint32_t missionId = 0;
    packet.ReadUint32(levelId);
    packet.ReadUint32(missionId);
    const int32_t slot = ControllingSlot();
    // The sign test comes first because it guards the array index; -1 means no campaign or no
    // controlling player.
    if (slot < 0 || m_Slots[static_cast<size_t>(slot)].m_Owner != record.m_Socket)
    {
        CountViolation(record, "mission request without the controlling player");
        return 1;
    }
    // A request can cross with the start of a mission, so this case is logged but not counted as a
    // violation.
    if (m_Loading || m_InGame)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Mission request of connection %u while a mission runs", record.m_Serial);
        return 1;
    }
    if (!StartCampaignMission(levelId, missionId))
    {
        CountViolation(record, "request for a mission the campaign does not offer");
    }
    return 1;
}

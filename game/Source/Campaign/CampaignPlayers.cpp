// The campaign's players by slot, their records by profile, and the missions they play.

#include "Campaign/Campaign.h"

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignNetwork.h"
#include "Component/HullComponent.h"
#include "Core/Core.h"
#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"
#include "PlayerShip/PlayerShip.h"

#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x231, "Source/Campaign/CampaignPlayers"};

constexpr uint32_t kHullKind = 1;

// Checked before a slot is cast to size_t, where a negative number would become a huge index.
bool IsSlot(const int32_t slot)
{
    return slot >= 0 && slot < CGame::kPlayerSlots;
}

} // namespace

// Null means either an empty slot or a number outside the range; callers cannot tell the two
// apart.
ICampaignMember* CCampaign::GetPlayer(const int32_t slot) const
{
    return IsSlot(slot) ? m_Players[static_cast<size_t>(slot)].get() : nullptr;
}

int32_t CCampaign::GetPlayerCount() const
{
    int32_t count = 0;
    for (const auto& player : m_Players)
    {
        count += player != nullptr ? 1 : 0;
    }
    return count;
}

// Counts the players whose ship is alive, so it can be lower than GetPlayerCount.
int32_t CCampaign::GetActivePlayerCount() const
{
    int32_t count = 0;
    for (const auto& player : m_Players)
    {
        count += player != nullptr && player->IsShipAlive() ? 1 : 0;
    }
    return count;
}

IMatterObject* CCampaign::GetPlayerShip(const int32_t slot) const
{
    const ICampaignMember* const player = GetPlayer(slot);
    return player != nullptr ? player->GetShip() : nullptr;
}

Corvath::CGameController* CCampaign::GetSlotController(const int32_t slot)
{
    return IsSlot(slot) ? m_Hub->GetSlotController(slot) : nullptr;
}

void CCampaign::SetSlotRemote(const int32_t slot, const bool remote)
{
    if (IsSlot(slot))
    {
        m_Hub->SetSlotRemote(slot, remote);
    }
}

// Returns the slot for a new player, or -1 when there is none to give. Only the host assigns
// slots: elsewhere the record is passed on as a request and the result is -1. With a null record
// the host merely learns which slot is free and nothing is filled.
int32_t CCampaign::JoinPlayer(IPlayerSlotRecord* const record)
{
    if (!IsHosting())
    {
        if (record != nullptr && m_Services.m_Network != nullptr)
        {
            m_Services.m_Network->RequestPlayer(*record);
        }
        return -1;
    }
    if (m_MissionChoiceOpen)
    {
        return -1;
    }
    // The lowest free slot is taken: with four players allowed and slots 0 and 2 occupied, the
    // result is 1.
    for (int32_t slot = 0; slot < m_HostSettings.m_MaxPlayers; ++slot)
    {
        if (m_Players[static_cast<size_t>(slot)] == nullptr)
        {
            if (record != nullptr)
            {
                AddPlayer(slot, *record);
            }
            return slot;
        }
    }
    return -1;
}

// Expects an empty slot, as JoinPlayer ensures; storing over a player would destroy it without the
// steps RemovePlayer takes. If no player can be made, the slot stays as it was, though its menu
// has already been reset.
void CCampaign::AddPlayer(const int32_t slot, IPlayerSlotRecord& record)
{
    if (!IsSlot(slot) || m_Services.m_Players == nullptr)
    {
        return;
    }
    m_Hub->ResetPlayerMenu(slot);
    std::unique_ptr<ICampaignMember> player = m_Services.m_Players->MakePlayer(*this, slot, record);
    if (player == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No player could be made for slot %d", slot);
        return;
    }
    // Taken before the move, which leaves the local pointer null. The object itself stays in
    // place, so the network and the hub can be given it through this reference.
    ICampaignMember& added = *player;
    m_Players[static_cast<size_t>(slot)] = std::move(player);
    if (m_Services.m_Network != nullptr)
    {
        m_Services.m_Network->AddPlayer(added);
    }
    m_Hub->AttachPlayer(added);
}

// Detaches the player from everything that refers to it before destroying it; the slot is emptied
// last because the steps before still use the object. An empty or invalid slot is ignored.
void CCampaign::RemovePlayer(const int32_t slot)
{
    if (!IsSlot(slot) || m_Players[static_cast<size_t>(slot)] == nullptr)
    {
        return;
    }
    ICampaignMember& player = *m_Players[static_cast<size_t>(slot)];
    if (m_Hub != nullptr)
    {
        m_Hub->ReleasePlayerMenu(slot);
    }
    // This is a plain pointer into m_Players and would dangle once the slot is reset.
    if (m_ControllingPlayer == &player)
    {
        m_ControllingPlayer = nullptr;
    }
    if (m_Services.m_Network != nullptr)
    {
        m_Services.m_Network->RemovePlayer(slot, player.IsLocal());
    }
    if (m_MissionInPlay != nullptr)
    {
        player.LeaveRunningMission();
    }
    m_Players[static_cast<size_t>(slot)].reset();
}

// Keeps one record for each profile, so a player who comes back with the same profile finds the
// same money, inventory and ship. A profile not seen before gets a record with the shop's starting
// money and the starting components.
SCampaignPlayer& CCampaign::FindOrCreatePlayerRecord(const ProfileId& profile)
{
    for (const auto& record : m_PlayerRecords)
    {
        if (record->m_Profile == profile)
        {
            return *record;
        }
    }
    auto record = std::make_unique<SCampaignPlayer>();
    record->m_Profile = profile;
    record->m_Money = m_Shop.m_StartingMoney;
    for (CComponent* const component : m_StartingComponents)
    {
        // Each record owns its own copies, separate from the campaign's definitions and from other
        // players' components.
        record->m_Inventory.push_back(component->Clone());
    }
    record->m_Ship = new CPlayerShip();
    // The hull comes from the record's own inventory, so the ship refers to a component that the
    // same record owns. The first hull is used; without one SetHull is not called.
    for (const auto& component : record->m_Inventory)
    {
        if (component->GetKind() == kHullKind)
        {
            record->m_Ship->SetHull(dynamic_cast<CHullComponent*>(component.get()));
            break;
        }
    }
    // The records are held by pointer, so the returned reference stays valid when the vector grows
    // later.
    return *m_PlayerRecords.emplace_back(std::move(record));
}

// Starts the slot's mission at the level under the cursor. Nothing is started while another
// mission is in play, when the slot has no mission, or when the cursor is not on a level.
void CCampaign::StartMission(SCampaignLevelMission& slot)
{
    const SCampaignLevel* const level = m_Cursor.GetLevel();
    if (m_MissionInPlay == nullptr && slot.m_Mission != nullptr && level != nullptr)
    {
        const auto levelId = static_cast<int32_t>(level->m_Id);
        const auto missionId = static_cast<int32_t>(slot.m_Id);
        if (m_Services.m_StartMission)
        {
            // A start function among the services takes the place of the core's own start.
            m_Services.m_StartMission(*this, *slot.m_Mission, levelId, missionId, slot);
        }
        else if (m_Core != nullptr)
        {
            m_Core->StartMission(*this, *slot.m_Mission, levelId, missionId, slot);
        }
        // Remembered so that OnMissionEnded knows which level record receives the results, and so
        // that RemovePlayer takes a leaving player out of the mission.
        m_MissionInPlay = &slot;
    }
    if (m_ControllingPlayer != nullptr)
    {
        m_Hub->SetInputLocked(true);
    }
}

// Reached through CCampaignMissionOwner when the mission hands back its results. They are copied
// into the level's own summaries, which stay with the campaign.
void CCampaign::OnMissionEnded(const CMission& mission)
{
    if (m_MissionInPlay != nullptr)
    {
        for (const auto& summary : m_MissionInPlay->m_Objectives)
        {
            // Only the bits in kSlotMask identify the objective within the mission. A summary
            // whose objective the mission does not know keeps its earlier values.
            const auto id =
                static_cast<int32_t>(static_cast<uint32_t>(summary->m_Id) & SCampaignLevelMission::kSlotMask);
            if (const SObjective* const objective = mission.FindObjective(id))
            {
                summary->m_Active = objective->m_Active;
                summary->m_Complete = objective->m_Complete;
                summary->m_Secret = objective->m_Secret;
            }
        }
    }
    // Cleared last, since the loop reads the summaries through it; until then StartMission starts
    // no other mission.
    m_MissionInPlay = nullptr;
}

// Gives the mission m_MissionOwner, through which it asks this campaign for players and
// difficulty. A maker among the services comes first, then the core's setup; null when there is
// neither.
std::unique_ptr<CMission> CCampaign::CreateMission()
{
    SMissionServices services;
    services.m_Owner = &m_MissionOwner;
    services.m_Sounds = m_Services.m_Sounds;
    if (m_Services.m_MakeMission)
    {
        return m_Services.m_MakeMission(services);
    }
    if (m_Core == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<CMission>(SGameSetup::OfCore(*m_Core), services);
}

void CCampaign::SetMissionEntry(CMission& mission, const IMissionEntry&, SCampaignLevelMission& level)
{
    // Done even without a campaign entry; only the file and the campaign's pack depend on m_Entry.
    mission.SetLevelObjectiveStates(&level.m_Objectives);
    // The mission loads its file from the campaign's pack, and belongs to the campaign.
    if (m_Entry != nullptr)
    {
        mission.SetEntry(m_Entry->FindMissionFile(level.m_MissionPath));
        mission.SetCampaign(m_Entry);
    }
}

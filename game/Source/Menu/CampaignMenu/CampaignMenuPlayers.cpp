// Joining with a controller, the players' comings and goings, and what the hub tells about them.

#include "Menu/CampaignMenu/CampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "ProfileManager/PlayerProfile.h"

#include "Input/GameController.h"
#include "System/GameTimer.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x382, "Source/Menu/CampaignMenu/CampaignMenuPlayers"};

constexpr uint32_t kActionOk = 8;
constexpr uint32_t kActionBack = 9;
constexpr uint32_t kActionStart = 10;

// True for the single update in which the action returns to zero, so one press counts once. From
// 1.0 to 0.0 it holds; from 1.0 to 0.4, or from 0.0 to 0.0, it does not.
bool Released(const Corvath::CGameController& controller, const uint32_t action)
{
    return controller.GetValue(action) == 0.0f && controller.GetPreviousValue(action) > 0.0f;
}
} // namespace

// Lets a controller without a player join on the release of Start or OK, or leave the hub with
// Back. The index is used unchecked, so the caller must pass a valid controller.
void CCampaignMenu::RunJoinCheck(const int32_t controller)
{
    const Corvath::CGameController* const pad = m_Services.m_Controllers[static_cast<size_t>(controller)];
    if (pad == nullptr)
    {
        return;
    }
    if (Released(*pad, kActionStart) || Released(*pad, kActionOk))
    {
        if (!m_Menus[0]->AcceptsInput())
        {
            return;
        }
        // When no check is supplied, the controller counts as configured.
        if (m_Services.m_ControllerConfigured && !m_Services.m_ControllerConfigured(controller))
        {
            ShowNotice("This controller is not correctly configured!");
            return;
        }
        // The flag must be cleared before the attempt, because ReportNoFreeSlot sets it again when
        // no slot is found.
        m_JoinFlags[static_cast<size_t>(controller)] = false;
        const int32_t slot = m_Campaign.JoinPlayer(m_SlotRecords[static_cast<size_t>(controller)].get());
        // Only a host knows at once that the slots are full. On a joined computer the host's
        // refusal arrives later through OnAddPlayerRefused.
        if (slot < 0 && IsHosting())
        {
            ReportNoFreeSlot(controller);
        }
        return;
    }
    // Back acts while held, not on release. It is ignored while a local player is in the hub, and
    // on a host while anyone is, since leaving would take the hub away from the remote players
    // too.
    if (pad->GetValue(kActionBack) > 0.0f && !AnyLocalPlayer() && !(IsHosting() && AnyPlayer()) &&
        m_Services.m_ReturnToMainMenu)
    {
        m_Services.m_ReturnToMainMenu();
    }
}

void CCampaignMenu::ReportNoFreeSlot(const int32_t controller)
{
    if (controller < 0 || controller >= 4)
    {
        return;
    }
    // Setting the flag gives the controller back its chance to join. The notice alone is withheld
    // while the mission panel is open.
    m_JoinFlags[static_cast<size_t>(controller)] = true;
    if (!IsMissionPanelVisible())
    {
        ShowNotice("There are no free Player Slots!");
    }
}

void CCampaignMenu::OnAddPlayerRefused(const int32_t controller)
{
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "The host refused a slot for controller %d", controller);
    ReportNoFreeSlot(controller);
}

bool CCampaignMenu::AnyLocalPlayer() const
{
    for (const auto& menu : m_Menus)
    {
        if (menu->GetPlayer() != nullptr && menu->GetPlayer()->IsLocal())
        {
            return true;
        }
    }
    return false;
}

bool CCampaignMenu::AnyPlayer() const
{
    for (const auto& menu : m_Menus)
    {
        if (menu->GetPlayer() != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Finds the index of the player's controller, or -1 when the player has none or it is not among
// the hub's. The null test matters because unused entries are null as well and would match a
// player without a controller.
int32_t CCampaignMenu::ControllerOf(const ICampaignMember& player) const
{
    const Corvath::CGameController* const controller = player.GetGameController();
    for (size_t index = 0; index < m_Services.m_Controllers.size(); ++index)
    {
        if (controller != nullptr && m_Services.m_Controllers[index] == controller)
        {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

// Offers as many free slots as the player limit still allows. All players are counted first, so
// one in a late slot is included: with a limit of 2 and a player in slot 3, slot 0 shows the
// prompt while slots 1 and 2 do not.
void CCampaignMenu::RefreshJoinScreens()
{
    int32_t count = 0;
    for (const auto& menu : m_Menus)
    {
        count += menu->GetPlayer() != nullptr ? 1 : 0;
    }
    const int32_t most = m_Campaign.GetHostSettings().m_MaxPlayers;
    for (auto& menu : m_Menus)
    {
        if (menu->GetPlayer() == nullptr)
        {
            const bool shown = count < most;
            menu->ShowJoinPrompt(shown);
            count += shown ? 1 : 0;
        }
    }
}

// Binds the campaign's member to the menu of its slot and refreshes the other menus. The join is
// not announced here: show is false, so the empty name never appears.
void CCampaignMenu::AttachPlayer(ICampaignPlayer& player)
{
    const int32_t slot = player.GetSlot();
    ICampaignMember* const member = m_Campaign.GetPlayer(slot);
    if (member == nullptr || slot < 0 || slot >= 4)
    {
        return;
    }
    m_Menus[static_cast<size_t>(slot)]->SetPlayer(member);
    // A remote player has no controller on this computer, so no join flag changes.
    const int32_t controller = member->IsLocal() ? ControllerOf(*member) : -1;
    if (controller >= 0)
    {
        m_JoinFlags[static_cast<size_t>(controller)] = false;
    }
    OnPlayerChanged(true, "", slot, false, false);
}

// Empties the slot's menu and tells the other parts of the hub, but leaves the member in the
// campaign. RemovePlayer goes on to remove it there; ReleasePlayerMenu does not. Returns false,
// changing nothing, when the slot is out of range or already empty.
bool CCampaignMenu::FreeSlot(const int32_t slot, const bool removed)
{
    if (slot < 0 || slot >= 4 || m_Menus[static_cast<size_t>(slot)]->GetPlayer() == nullptr)
    {
        return false;
    }
    CPlayerCampaignMenu& menu = *m_Menus[static_cast<size_t>(slot)];
    ICampaignMember& player = *menu.GetPlayer();
    // The mission choice belongs to the controlling player, so it closes when that player goes.
    if (m_Campaign.GetControllingPlayer() == &player)
    {
        if (IsMissionPanelVisible())
        {
            m_Campaign.MoveCursor(CCampaign::kCloseChoice);
        }
        ClearMapHints();
    }
    // The profile and label are read while the player is still attached, because the notice needs
    // them after SetPlayer(nullptr).
    SPlayerProfile* const profile = menu.GetProfile();
    const std::string name = menu.GetPlayerLabel();
    if (profile != nullptr)
    {
        profile->m_InUse = false;
    }
    const int32_t controller = player.IsLocal() ? ControllerOf(player) : -1;
    if (controller >= 0)
    {
        m_JoinFlags[static_cast<size_t>(controller)] = true;
    }
    menu.SetPlayer(nullptr);
    for (auto& other : m_Menus)
    {
        other->GetTrade().OnPlayerLeft(slot);
    }
    // A player who had not chosen a profile yet leaves without a notice.
    OnPlayerChanged(false, name, slot, removed, profile != nullptr);
    return true;
}

void CCampaignMenu::RemovePlayer(const int32_t slot, const bool removed)
{
    if (FreeSlot(slot, removed))
    {
        // The campaign's removal has to come last, since FreeSlot still works with the player
        // object.
        m_Campaign.RemovePlayer(slot);
    }
}

void CCampaignMenu::ReleasePlayerMenu(const int32_t slot)
{
    FreeSlot(slot, false);
}

void CCampaignMenu::KickPlayer(const int32_t slot, const uint64_t serial)
{
    // The serial tells players apart who used the same slot one after the other, so a late kick
    // cannot hit a successor.
    if (slot < 0 || slot >= 4 || m_Menus[static_cast<size_t>(slot)]->GetPlayerSerial() != serial)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "The kicked player of slot %d has left already", slot);
        return;
    }
    RemovePlayer(slot, true);
}

void CCampaignMenu::KickComputer(const uint32_t connectionSerial)
{
    if (m_Services.m_HubNetwork != nullptr)
    {
        m_Services.m_HubNetwork->CloseConnectionBySerial(connectionSerial);
    }
    // Restarts the wait in full, so the next refresh comes kRefreshSeconds after the kick.
    m_RefreshTimer->SetDuration(kRefreshSeconds);
    m_RefreshTimer->Start();
}

// Brings the menus up to date after any change and, if show is set, announces it. Menus with a
// profile refresh their players screen and trade partners; those still choosing one refresh the
// marks on used profiles. A slot of -1 asks for the refresh alone.
void CCampaignMenu::OnPlayerChanged(const bool joined, const std::string& name, const int32_t slot,
                                    const bool removed, const bool show)
{
    for (auto& menu : m_Menus)
    {
        if (menu->GetPlayer() == nullptr)
        {
            continue;
        }
        if (menu->GetProfile() != nullptr)
        {
            if (menu->IsScreenVisible(HUB_PLAYERS))
            {
                menu->RefreshPlayersScreen();
            }
            menu->GetTrade().RefreshPartnerButtons();
        }
        else
        {
            menu->RefreshUsedMarks();
        }
    }
    RefreshPlayerColours();
    if (!show || slot < 0 || slot >= 4)
    {
        return;
    }
    CloseNotice();
    const std::string text = joined    ? name + " has joined the Game"
                             : removed ? name + " has been removed from the Game"
                                       : name + " has left the Game";
    CPlayerCampaignMenu& menu = *m_Menus[static_cast<size_t>(slot)];
    // The colour is taken before the slot turns white, so the notice still appears in the leaving
    // player's colour.
    const uint32_t colour = menu.GetColour();
    if (!joined)
    {
        menu.SetPrimaryColour(0xFFFFFFFFu);
    }
    ShowNotice(text, colour);
}

void CCampaignMenu::OnPlayerDisconnected(const std::string& name)
{
    ShowNotice(name + " has disconnected");
    // With show false this returns before CloseNotice, so the notice just shown stays up.
    OnPlayerChanged(false, "", -1, false, false);
}

void CCampaignMenu::SetHostComputers(SHostComputers list)
{
    m_HostComputers = CheckedHostComputers(std::move(list));
    OnPlayerChanged(false, "", -1, false, false);
}

void CCampaignMenu::RefreshPlayerColours()
{
    for (auto& menu : m_Menus)
    {
        if (menu->IsScreenVisible(HUB_PROFILE))
        {
            menu->RecolourProfileEntries();
        }
        // The partner buttons in their players' colours.
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            // A slot without a player or profile is skipped, so its partner button keeps the
            // colour it had.
            const SPlayerProfile* const profile = m_Menus[static_cast<size_t>(slot)]->GetPlayer() != nullptr
                                                      ? m_Menus[static_cast<size_t>(slot)]->GetProfile()
                                                      : nullptr;
            if (profile != nullptr)
            {
                menu->GetTrade().SetPartnerColour(slot, profile->m_Colour1);
            }
        }
    }
}

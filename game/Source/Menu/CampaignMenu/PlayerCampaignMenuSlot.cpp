// A slot's player: taking and freeing the slot, the player's pointer, and readiness.

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"

#include "Input/GameControl.h"
#include "Input/GamePointer.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr uint32_t kPointerControls = 4;
// These two number the pointer's own buttons, while the kAction values number controls of the
// player's game controller. BindPointer joins the two sets.
constexpr uint32_t kOkButton = 0;
constexpr uint32_t kBackButton = 1;
constexpr int32_t kMouse = 1;
constexpr int32_t kWheelUp = 8;
constexpr int32_t kWheelDown = 9;
// The aim controls follow the four movement controls 0 to 3 in the same order, so kAimUp +
// direction gives the aim control of a direction.
constexpr uint32_t kAimUp = 4;
constexpr uint32_t kAimDown = 5;
constexpr uint32_t kActionOk = 8;
constexpr uint32_t kActionBack = 9;
constexpr uint32_t kActionStart = 10;
constexpr float kProfilePointerY = -3.5f;

// Appends every binding of the controller's action with a device to the pointer control.
template <typename Add> void EachBinding(const Corvath::CGameController& controller, uint32_t action, Add add)
{
    // An action the controller does not have yields no bindings, and one with a negative device is
    // passed over.
    if (const Corvath::SGameControl* const control = controller.GetControl(action))
    {
        for (const Corvath::SBinding& binding : control->m_Bindings)
        {
            if (binding.m_Device >= 0)
            {
                add(binding);
            }
        }
    }
}

// With firstOnly set, just the first binding counts; otherwise a mouse binding at any place is
// enough. BindPointer asks both ways, for moving the pointer and for the wheel.
bool AimUpOnMouse(const Corvath::CGameController& controller, const bool firstOnly)
{
    const Corvath::SGameControl* const control = controller.GetControl(kAimUp);
    // An empty list must be caught here, because front() below needs at least one binding.
    if (control == nullptr || control->m_Bindings.empty())
    {
        return false;
    }
    if (firstOnly)
    {
        return control->m_Bindings.front().m_Device == kMouse;
    }
    for (const Corvath::SBinding& binding : control->m_Bindings)
    {
        if (binding.m_Device == kMouse)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Null both when the slot has no game player and when its player has not chosen a profile yet.
SPlayerProfile* CPlayerCampaignMenu::GetProfile() const
{
    const CPlayer* const player = GetGamePlayer();
    return player != nullptr ? player->GetProfile() : nullptr;
}

// Gives for instance "Ace (Desktop)" for profile "Ace" of a player named "Desktop", and an empty
// text while there is no profile.
std::string CPlayerCampaignMenu::GetPlayerLabel() const
{
    const CPlayer* const player = GetGamePlayer();
    const SPlayerProfile* const profile = player != nullptr ? player->GetProfile() : nullptr;
    return profile != nullptr ? profile->m_Name + " (" + player->GetName() + ")" : std::string();
}

// The cast gives null for an empty slot as well as for a member that is not a CPlayer, so callers
// need only one check.
CPlayer* CPlayerCampaignMenu::GetGamePlayer() const
{
    return dynamic_cast<CPlayer*>(m_Player);
}

// Null frees the slot and shows the join screen; a player takes it and starts at the profile
// screen. Whatever belonged to the previous player is ended first in either case.
void CPlayerCampaignMenu::SetPlayer(ICampaignMember* const player)
{
    StopMirroring();
    m_Interface->SetSuspended(false);
    m_Player = player;
    m_Ready = false;
    // Neither the offer nor the pick passes to whoever takes the slot.
    m_Trade->Reset();
    if (player == nullptr)
    {
        // The pointer may be in the middle of the interface's update; the next update lets go of it.
        m_Controller = nullptr;
        m_Background->SetVisible(false);
        m_Strip->SetVisible(true);
        ResetScreens();
        ShowScreen(HUB_JOIN);
        m_ControlLabel->SetString("");
        m_Customize->BindProfile(nullptr);
        return;
    }
    // Counts the players that take the slot; freeing it leaves the number alone.
    ++m_PlayerSerial;
    // The interface holds a plain pointer to the old object, so it has to be detached before the
    // assignment below destroys it.
    DetachPointer();
    m_Background->SetVisible(true);
    m_Strip->SetVisible(false);
    m_Controller = player->GetGameController();
    m_Pointer = std::make_unique<Corvath::CGamePointer>();
    m_Pointer->SetSensitivity(kPointerSpeed);
    // The pointer stops at the slot's edges: a mouse moved far would carry it out of sight.
    m_Pointer->EnableClamp();
    // A remote player gets a pointer object too, but it is neither bound to devices nor added to
    // the interface.
    if (player->IsLocal())
    {
        BindPointer();
        AttachPointer();
        // Controllers are counted from zero but shown from one: index 0 reads "Control 1".
        m_ControlLabel->SetString(std::string(MenuColours::kNormal) + "Control " +
                                  std::to_string(m_Hub.ControllerOf(*player) + 1));
    }
    else
    {
        m_ControlLabel->SetString(std::string(MenuColours::kNormal) + "Remote");
    }
    m_Remote = !player->IsLocal();
    // Reads m_Player to decide between local profiles and the remote row, so it must follow the
    // assignment above.
    RefreshProfileList();
    ResetScreens();
    ShowScreen(HUB_PROFILE);
    // Starts the pointer below the centre; dividing by kScale turns the interface length into a
    // normalized one.
    m_Pointer->SetNormalizedPosition(Corvath::Vector3{0.0f, kProfilePointerY / kScale, 0.0f});
    // Only the host's own player in a game that is not networked counts as offline. Exactly one of
    // the two icons is visible.
    const bool offline = player->IsHostPlayer() && !m_Hub.GetServices().m_HostNetworked;
    m_NetworkIcons[0]->SetVisible(!offline);
    m_NetworkIcons[1]->SetVisible(offline);
}

// Derives the pointer's bindings from the player's game controls, so the menu answers to the keys
// and sticks used in play. The old bindings are cleared before new ones are added.
void CPlayerCampaignMenu::BindPointer()
{
    if (m_Pointer == nullptr || m_Controller == nullptr)
    {
        return;
    }
    Corvath::CGamePointer& pointer = *m_Pointer;
    const Corvath::CGameController& owner = *m_Controller;
    for (uint32_t device = 0; device < owner.GetDeviceCount(); ++device)
    {
        pointer.AddDevice(owner.GetDevice(device));
    }
    pointer.ClearAllBindings();
    pointer.SetControlCount(kPointerControls);
    // When aiming up has a mouse binding, the aim controls move the pointer as well as the
    // movement controls do: direction 2 then takes the bindings of controls 2 and 6.
    const bool aimMoves = AimUpOnMouse(owner, false);
    for (uint32_t direction = 0; direction < 4; ++direction)
    {
        const auto add = [&](const Corvath::SBinding& binding)
        { pointer.AddBinding(direction, binding.m_Device, binding.m_Code); };
        EachBinding(owner, direction, add);
        if (aimMoves)
        {
            EachBinding(owner, kAimUp + direction, add);
        }
    }
    for (const std::pair<uint32_t, uint32_t>& pair :
         {std::pair{kActionOk, kOkButton}, std::pair{kActionBack, kBackButton}})
    {
        const uint32_t button = pair.second;
        // The qualified name picks the base class's AddBinding, which takes a button number. The
        // pointer's own AddBinding takes a direction, so kOkButton, being 0, would be bound as
        // movement there.
        EachBinding(
            owner, pair.first,
            [&](const Corvath::SBinding& binding)
            { pointer.Corvath::CGameController::AddBinding(button, binding.m_Device, binding.m_Code); });
    }
    // If aiming up is on the mouse first, the wheel raises and lowers Z and the aim controls are
    // left out of it. Otherwise aim up and aim down do that job.
    if (AimUpOnMouse(owner, true))
    {
        pointer.SetBinding(Corvath::CGamePointer::POINTER_RAISE_Z, kWheelUp);
        pointer.SetBinding(Corvath::CGamePointer::POINTER_LOWER_Z, kWheelDown);
        return;
    }
    for (const auto& pair : {std::pair{kAimUp, Corvath::CGamePointer::POINTER_RAISE_Z},
                             std::pair{kAimDown, Corvath::CGamePointer::POINTER_LOWER_Z}})
    {
        const uint32_t direction = pair.second;
        EachBinding(owner, pair.first,
                    [&](const Corvath::SBinding& binding)
                    { pointer.AddBinding(direction, binding.m_Device, binding.m_Code); });
    }
}

// UpdateReadyState calls this on each update, so an interface that already has a pointer is left
// as it is.
void CPlayerCampaignMenu::AttachPointer()
{
    if (m_Pointer != nullptr && m_Interface->GetPointerCount() == 0)
    {
        m_Interface->AddPointer(m_Pointer.get());
    }
}

// Takes the pointer out of the hub and the interface but does not destroy it; the caller does that
// afterwards.
void CPlayerCampaignMenu::DetachPointer()
{
    if (m_Pointer == nullptr)
    {
        return;
    }
    m_Hub.ForgetPointer(m_Pointer.get());
    if (m_Interface->GetPointerCount() > 0 && m_Interface->GetFirstPointer() == m_Pointer.get())
    {
        m_Interface->RemovePointer();
    }
}

// Runs once per update: first readiness, then the pointer's life and attachment, and last the
// interface itself, which thus works with the pointer settled above.
void CPlayerCampaignMenu::UpdateReadyState()
{
    if (IsReady() && m_Controller != nullptr)
    {
        // Start withdraws for as long as it has a value, back only at a falling transition and not
        // while the mission panel is visible.
        const bool withdraw =
            m_Controller->GetValue(kActionStart) > 0.0f ||
            (!m_Hub.IsMissionPanelVisible() && m_Controller->GetTransition(kActionBack) < 0.0f);
        if (withdraw && AcceptsInput() && m_Player->IsLocal())
        {
            if (IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork)
            {
                // Unready sends nothing itself, so the message goes out here.
                network->SendPlayerUnready(m_Slot);
            }
            Unready();
        }
    }
    // A freed slot's pointer ends here, outside the interface's own update, so nothing is still
    // using it.
    if (m_Player == nullptr && m_Pointer != nullptr)
    {
        DetachPointer();
        m_Pointer.reset();
    }
    if (m_Player != nullptr && m_Player->IsLocal())
    {
        if (m_Ready)
        {
            // A ready player's pointer is taken off but kept, and the first update after Unready
            // attaches it again.
            if (m_Interface->GetPointerCount() > 0 && m_Interface->GetFirstPointer() == m_Pointer.get())
            {
                m_Interface->RemovePointer();
            }
        }
        else if (!IsPopupOpen(HUB_POPUP_CREATE_PROFILE))
        {
            // While the player types a name the pointer stays off.
            AttachPointer();
        }
    }
    if (m_Player != nullptr && !m_Ready)
    {
        m_Customize->Turn(m_Campaign.GetClock().GetGameTime());
    }
    if (IsScreenVisible(HUB_PLAYERS))
    {
        UpdateLatencies();
    }
    m_Interface->Update();
}

// Without direct, only a local player can become ready, so a press in this menu cannot speak for a
// remote one; direct lifts that limit.
void CPlayerCampaignMenu::OnReady(const bool direct)
{
    if (m_Player == nullptr || (!m_Player->IsLocal() && !direct))
    {
        return;
    }
    m_Ready = true;
    ShowScreen(HUB_READY);
    m_Background->SetVisible(false);
    m_Strip->SetVisible(true);
    if (IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork)
    {
        network->SendPlayerReady(m_Slot);
    }
}

// Reverses what OnReady shows and returns to the main screen. The pointer comes back with the next
// update.
void CPlayerCampaignMenu::Unready()
{
    m_Background->SetVisible(true);
    m_Strip->SetVisible(false);
    m_Ready = false;
    ShowScreen(HUB_MAIN);
    ShowPlayerMoney();
}

void CPlayerCampaignMenu::ShowPlayerMoney()
{
    if (const CPlayer* const player = GetGamePlayer();
        player != nullptr && player->GetCampaignRecord() != nullptr)
    {
        // Negative money is shown as 0; cast directly, -50 would appear as 4294967246.
        SetMoneyDisplay(static_cast<uint32_t>(std::max(0, player->GetMoney())));
    }
    m_Items->RefreshEconomy();
}

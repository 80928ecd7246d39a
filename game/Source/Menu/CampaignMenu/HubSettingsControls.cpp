/*
 * Lets the host player set the campaign's player and computer limits and whether the game is
 * networked. A change made by the user reaches OnSliderMoved or OnNetworkToggled, which checks it
 * against who is present now. Accept passes a stored change on to the host's defaults, the network
 * and the other menus, while Refuse shows a notice and has Sync put the controls back to the
 * stored settings. The campaign holds the settings; the controls only mirror them, so they can be
 * reset from there at any moment.
 */
#include "Menu/CampaignMenu/HubSettingsControls.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignMember.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <algorithm>

namespace
{
constexpr std::array<const char*, CHubSettingsControls::kSliders> kCaptions{"Max Players", "Max Computers"};
constexpr std::array<int32_t, CHubSettingsControls::kSliders> kSteps{CHubSettingsControls::kMostPlayers,
                                                                     CHubSettingsControls::kMostComputers};
constexpr float kLabelX = -6.0f;
constexpr float kValueX = 5.5f;
constexpr float kFirstY = -5.5f;
constexpr float kSliderWidth = 10.0f;

// Whether the event came from the player rather than from the program setting the control.
bool ByUser(const void* const parameter)
{
    // A null or zero parameter counts as set by the program, so the values Sync writes are not
    // taken for a new choice.
    return parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
}
} // namespace

CHubSettingsControls::CHubSettingsControls(CPlayerCampaignMenu& menu, CCampaignMenu& hub, CCampaign& campaign,
                                           const CMenuPageBuilder& builder, Corvath::IFrame& screen)
    : m_Menu(menu), m_Hub(hub), m_Campaign(campaign)
{
    for (size_t row = 0; row < kSliders; ++row)
    {
        const float y = kFirstY - static_cast<float>(row);
        m_Labels[row] =
            builder.AddText(&screen, MenuColours::kNormal, kCaptions[row], kLabelX, y, 4.0f, 1.0f);
        m_Sliders[row] = builder.AddSlider(&screen, kSteps[row], 0.0f, y, kSliderWidth, 1.0f);
        m_Values[row] = builder.AddText(&screen, MenuColours::kNormal, "", kValueX, y, 1.0f, 1.0f);
        // The row number is the slider's only identity in the shared handlers: OnSlider reads it
        // back as an ESetting, OnEntered and OnLeft as the index of the label and caption. The
        // order of the captions, the steps and ESetting must therefore agree.
        m_Sliders[row]->SetUserInt(static_cast<int32_t>(row));
        m_Sliders[row]->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnSlider, this);
        m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnEntered, this);
        m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnLeft, this);
    }
    m_Network = builder.AddCheckBox(&screen, "Network Game", 0.0f, kFirstY - 2.0f, kSliderWidth, 1.0f);
    m_Network->AddHandler(Corvath::kCheckBoxCode, 0, OnCheckBox, this);
    // All controls start hidden, so whoever shows the screen has to make them visible.
    for (Corvath::IFrame* const control :
         {static_cast<Corvath::IFrame*>(m_Labels[0]), static_cast<Corvath::IFrame*>(m_Labels[1]),
          static_cast<Corvath::IFrame*>(m_Sliders[0]), static_cast<Corvath::IFrame*>(m_Sliders[1]),
          static_cast<Corvath::IFrame*>(m_Values[0]), static_cast<Corvath::IFrame*>(m_Values[1]),
          static_cast<Corvath::IFrame*>(m_Network)})
    {
        control->SetVisible(false);
    }
}

void CHubSettingsControls::Sync(const bool hostPlayer)
{
    const SCampaignHostSettings& settings = m_Campaign.GetHostSettings();
    // Steps count from 0 and settings from 1: a limit of 3 players is step 2. The clamp comes
    // before the subtraction, so a stored 0 gives step 0 instead of wrapping round in the unsigned
    // cast.
    m_Sliders[SETTING_PLAYERS]->SetStep(
        static_cast<uint32_t>(std::clamp(settings.m_MaxPlayers, 1, kMostPlayers) - 1));
    // Without a network the slider shows 1, yet the stored count is left alone and shows again
    // once the game is networked.
    m_Sliders[SETTING_COMPUTERS]->SetStep(static_cast<uint32_t>(
        std::clamp(settings.m_Networked ? settings.m_Computers : 1, 1, kMostComputers) - 1));
    m_Network->SetState(settings.m_Networked ? 1 : 0);
    m_Sliders[SETTING_PLAYERS]->SetEnabled(hostPlayer);
    m_Sliders[SETTING_COMPUTERS]->SetEnabled(hostPlayer && settings.m_Networked);
    m_Network->SetEnabled(hostPlayer);
    // Has to follow the SetStep calls, since the numbers are read from the sliders and not from
    // the settings.
    ShowValues();
}

void CHubSettingsControls::Tint(const uint32_t colour)
{
    Corvath::TintControl(*m_Sliders[SETTING_PLAYERS], colour);
    Corvath::TintControl(*m_Sliders[SETTING_COMPUTERS], colour);
    Corvath::TintControl(*m_Network, colour);
}

void CHubSettingsControls::ShowValues()
{
    for (size_t row = 0; row < kSliders; ++row)
    {
        m_Values[row]->SetString(MenuColours::kNormal + std::to_string(m_Sliders[row]->GetStep() + 1));
    }
}

void CHubSettingsControls::OnSliderMoved(const ESetting setting)
{
    // Works on a copy, so a refused choice leaves the campaign's settings as they were.
    SCampaignHostSettings settings = m_Campaign.GetHostSettings();
    const int32_t chosen = m_Sliders[setting]->GetStep() + 1;
    if (setting == SETTING_PLAYERS)
    {
        // The limit may equal the number present but not go below it: with three players in, step
        // 1 means 2 and is refused, step 2 means 3 and is stored.
        if (chosen < PlayersPresent())
        {
            Refuse("This action requires removing players");
            return;
        }
        settings.m_MaxPlayers = chosen;
    }
    else
    {
        if (chosen < ComputersPresent())
        {
            Refuse("This action requires removing computers");
            return;
        }
        settings.m_Computers = chosen;
    }
    m_Campaign.SetHostSettings(settings);
    Accept();
}

void CHubSettingsControls::OnNetworkToggled()
{
    const bool networked = m_Network->GetState() != 0;
    // Only switching the network off can be refused; a remote player in one of the four slots is
    // enough.
    if (!networked && AnyRemotePlayer())
    {
        Refuse("This action requires removing all computers");
        return;
    }
    SCampaignHostSettings settings = m_Campaign.GetHostSettings();
    settings.m_Networked = networked;
    m_Campaign.SetHostSettings(settings);
    Accept();
}

void CHubSettingsControls::Refuse(const char* const notice)
{
    m_Menu.OpenPopup(HUB_POPUP_NOTICE, HUB_PLAYERS_INFORMATION, notice, nullptr);
    const ICampaignMember* const player = m_Menu.GetPlayer();
    // The control already shows the refused choice, so it is set back from the stored settings. A
    // menu without a player gets its controls disabled.
    Sync(player != nullptr && player->IsHostPlayer());
}

void CHubSettingsControls::Accept()
{
    // Saving the defaults and sending the settings are for the hosting computer alone; the
    // refreshes below run either way. The settings must be stored before this call, as
    // SendCampaignSettings is given no values.
    const bool hosting = m_Hub.IsHosting();
    if (hosting)
    {
        m_Menu.SaveSettingsAsDefaults();
        if (IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork)
        {
            network->SendCampaignSettings();
        }
    }
    m_Hub.RefreshJoinScreens();
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        CPlayerCampaignMenu& menu = m_Hub.GetPlayerMenu(slot);
        // This menu is refreshed even when its settings screen is not visible, the others only
        // while they show it.
        if (&menu == &m_Menu || menu.IsScreenVisible(HUB_PLAYERS_INFORMATION))
        {
            menu.RefreshSettingsScreen();
        }
    }
}

int32_t CHubSettingsControls::PlayersPresent() const
{
    int32_t present = 0;
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        // Counts local and remote players alike, as each takes one slot.
        present += m_Hub.GetPlayerMenu(slot).GetPlayer() != nullptr ? 1 : 0;
    }
    return present;
}

int32_t CHubSettingsControls::ComputersPresent() const
{
    const IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    if (m_Hub.IsHosting())
    {
        // The host itself is the 1: two connections make three computers, and no network makes
        // one.
        return 1 + static_cast<int32_t>(network != nullptr ? network->GetConnectionCount() : 0);
    }
    // A computer that is not hosting goes by the list of names it holds, and an empty list still
    // counts as one computer.
    return std::max<int32_t>(1, static_cast<int32_t>(m_Hub.GetHostComputers().m_Names.size()));
}

bool CHubSettingsControls::AnyRemotePlayer() const
{
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        const ICampaignMember* const player = m_Hub.GetPlayerMenu(slot).GetPlayer();
        if (player != nullptr && !player->IsLocal())
        {
            return true;
        }
    }
    return false;
}

bool CHubSettingsControls::OnSlider(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                    void* const user)
{
    if (ByUser(parameter))
    {
        static_cast<CHubSettingsControls*>(user)->OnSliderMoved(static_cast<ESetting>(sender->GetUserInt()));
    }
    return false;
}

bool CHubSettingsControls::OnCheckBox(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                      void* const user)
{
    if (ByUser(parameter))
    {
        static_cast<CHubSettingsControls*>(user)->OnNetworkToggled();
    }
    return false;
}

bool CHubSettingsControls::OnEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const controls = static_cast<CHubSettingsControls*>(user);
    const auto row = static_cast<size_t>(sender->GetUserInt());
    // The colour is a tag at the front of the text, so the whole caption is written again; OnLeft
    // does the same with the normal colour.
    controls->m_Labels[row]->SetString(MenuColours::kHighlighted + std::string(kCaptions[row]));
    return false;
}

bool CHubSettingsControls::OnLeft(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const controls = static_cast<CHubSettingsControls*>(user);
    const auto row = static_cast<size_t>(sender->GetUserInt());
    controls->m_Labels[row]->SetString(MenuColours::kNormal + std::string(kCaptions[row]));
    return false;
}

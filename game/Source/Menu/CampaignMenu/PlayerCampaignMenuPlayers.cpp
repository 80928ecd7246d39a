// The players screen with its computer and player rows, the settings screen, the quit screen and the popups
// that confirm what they do.

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubButtons.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubComputers.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/HubSettingsControls.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "ProfileManager/PlayerProfile.h"

#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

namespace
{
// Gap kept between the corner buttons and the screen's edges. A screen's origin is its centre, so
// the right edge lies at kWidth / 2 and the top at kHeight / 2.
constexpr float kEdge = 0.25f;
constexpr float kComputerRowWidth = 10.0f;
constexpr float kPlayerRowWidth = 8.0f;
// Room for the fullest list: eight computer rows and four player rows, one unit high each, are
// exactly 12. Raising kComputerRows or kPlayerRows needs a taller container or lower rows.
constexpr float kRowsHeight = 12.0f;
// The popups answer with a number, which OnPopupClosed compares with these constants; a kick
// button must therefore carry this id in the computer popup and the player popup alike.
constexpr int32_t kKickChoice = 2;
// No button of the computer popup answers with it; the players screen keeps the way to ban out of sight.
constexpr int32_t kBanChoice = 3;
constexpr int32_t kOkChoice = 0;

// The order is shared with the values array in RefreshSettingsScreen and with m_SettingValues,
// which are matched by index alone. A new line has to be added at the same place in all of them.
constexpr std::array<const char*, 7> kSettingLabels{
    "Campaign: ", "Name: ", "Password; ", "Difficulty: ", "Players: ", "Computers: ", "Network: "};

// Anchored at its north-east corner, so x and y give the top right corner of a button two units
// wide and high. The settings button is made with it too.
Corvath::IFrame* AddBackButton(const CMenuPageBuilder& builder, Corvath::CScreen* screen, const char* image,
                               const float x, const float y)
{
    return builder.AddPictureButton(screen, "", {image, "", "", "", ""}, x, y, 2.0f, 2.0f,
                                    Corvath::ANCHOR_NORTH_EAST);
}

// The screen's name as a picture centred across its top.
void AddTitle(const CMenuPageBuilder& builder, Corvath::CScreen* const screen, const char* const image)
{
    // The picture hangs from the top edge at 8 and is 16 / 5 = 3.2 high, so it ends at 4.8, above
    // the rows' container, whose top is at 4.
    builder.AddImage(screen, image, 0.0f, CPlayerCampaignMenu::kHeight / 2.0f,
                     CPlayerCampaignMenu::kWidth / 2.0f, CPlayerCampaignMenu::kHeight / 5.0f,
                     Corvath::ANCHOR_NORTH);
}

// The cancel button in the screen's top right corner; pressing it tells the menu's handler to show the
// screen of backTo.
Corvath::IFrame* AddCancelButton(const CMenuPageBuilder& builder, Corvath::CScreen* const screen,
                                 const EHubScreen backTo, const Corvath::FrameHandler onButton,
                                 void* const menu)
{
    Corvath::IFrame* const back = AddBackButton(builder, screen, "Data/Menus/button_cancel.png",
                                                CPlayerCampaignMenu::kWidth / 2.0f - kEdge,
                                                CPlayerCampaignMenu::kHeight / 2.0f - kEdge);
    // The target screen travels in the button's user integer, so one shared handler can serve the
    // cancel buttons of different screens.
    back->SetUserInt(ShowScreenValue(backTo));
    back->AddHandler(Corvath::kButtonCode, 0, onButton, menu);
    return back;
}
} // namespace

// Makes every row once, without name or final place. RefreshPlayersScreen later fills, moves and
// hides these same frames, so it must not run before this.
void CPlayerCampaignMenu::BuildPlayersScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Screens[HUB_PLAYERS];
    const float width = kWidth;
    const float top = kHeight / 2.0f;
    AddTitle(builder, screen, "Data/Menus/Players.png");
    AddBackOnSecondary(HUB_PLAYERS, AddCancelButton(builder, screen, HUB_MAIN, OnButton, this));
    // The offset of 2.25 is the cancel button's width of 2 plus a gap of 0.25, which puts this
    // button directly to the left of it.
    m_SettingsButton = AddBackButton(builder, screen, "Data/Menus/button_settings.png",
                                     width / 2.0f - kEdge - 2.25f, top - kEdge);
    m_SettingsButton->SetUserInt(HUB_BUTTON_SETTINGS);
    m_SettingsButton->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    // Centred at -8 + 6 = -2, the container covers the lower 12 units of the screen, from -8 to 4,
    // and leaves the top four to the title and the corner buttons.
    m_RowsContainer = m_Interface->GetFactory()->CreateContainer(screen, 0.0f, -top + kRowsHeight / 2.0f,
                                                                 width, kRowsHeight);
    for (size_t row = 0; row < kComputerRows; ++row)
    {
        m_ComputerRows[row] = builder.AddButton(m_RowsContainer, "", 0.0f, 0.0f, kComputerRowWidth, 1.0f);
        // Just the kind of button for now; FillComputerRow adds the row's index above it once the
        // row stands for a computer.
        m_ComputerRows[row]->SetUserInt(HUB_BUTTON_COMPUTER_ROW);
        m_ComputerRows[row]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        // The latency is a child of its row, so placing the row is enough to place both.
        m_Latencies[row] =
            builder.AddText(m_ComputerRows[row], "", "", kComputerRowWidth / 2.0f - 1.0f, 0.0f, 2.0f, 1.0f);
    }
    for (size_t row = 0; row < kPlayerRows; ++row)
    {
        // Narrower than a computer row but centred on the same x, so that players look nested
        // under the computer they play on.
        m_PlayerRows[row] = builder.AddButton(m_RowsContainer, "", 0.0f, 0.0f, kPlayerRowWidth, 1.0f);
        m_PlayerRows[row]->SetUserInt(HUB_BUTTON_PLAYER_ROW);
        m_PlayerRows[row]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
}

void CPlayerCampaignMenu::BuildSettingsScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Screens[HUB_PLAYERS_INFORMATION];
    AddTitle(builder, screen, "Data/Menus/Settings.png");
    AddBackOnSecondary(HUB_PLAYERS_INFORMATION,
                       AddCancelButton(builder, screen, HUB_PLAYERS, OnButton, this));
    for (size_t line = 0; line < kSettingLabels.size(); ++line)
    {
        const float y = 2.0f - static_cast<float>(line) * 1.2f;
        builder.AddText(screen, MenuColours::kDisabled, kSettingLabels[line], 0.0f, y, 8.0f, 1.0f,
                        Corvath::ANCHOR_EAST);
        m_SettingValues[line] =
            builder.AddText(screen, MenuColours::kNormal, "", 0.0f, y, 8.0f, 1.0f, Corvath::ANCHOR_WEST);
    }
    // Saving hangs on the screen being hidden, so it does not depend on which button or call led
    // away from it.
    screen->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnSettingsHidden, this);
    // SyncSettingsControls uses this object without a null check, so the settings screen must be
    // built before anything refreshes it.
    m_SettingsControls = std::make_unique<CHubSettingsControls>(*this, m_Hub, m_Campaign, builder, *screen);
}

void CPlayerCampaignMenu::BuildQuitScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Screens[HUB_QUIT];
    AddTitle(builder, screen, "Data/Menus/Quit.png");
    constexpr std::array<std::pair<const char*, EHubButton>, 3> kButtons{{
        {"Player", HUB_BUTTON_QUIT_PLAYER},
        {"Campaign", HUB_BUTTON_QUIT_CAMPAIGN},
        {"Game", HUB_BUTTON_QUIT_GAME},
    }};
    for (size_t index = 0; index < kButtons.size(); ++index)
    {
        // Centres at -1, -3.5 and -6 leave half a unit between buttons two units high. The user
        // integer set below is what OnQuitConfirmed later reads to tell which of the three was
        // asked for.
        m_QuitButtons[index] = builder.AddButton(screen, kButtons[index].first, 0.0f,
                                                 -1.0f - 2.5f * static_cast<float>(index), 6.0f, 2.0f);
        m_QuitButtons[index]->SetUserInt(kButtons[index].second);
        m_QuitButtons[index]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
    AddBackOnSecondary(HUB_QUIT, AddCancelButton(builder, screen, HUB_MAIN, OnButton, this));
}

// Lays the list out from top to bottom with a running y that each filled row moves down by one.
// Rows below shown hold computers, those from there up to slots are open places, and the rest are
// hidden. A host with 2 connections and 5 computers allowed gets shown = 3 and slots = 5: rows 0
// to 2 filled, 3 and 4 open, 5 to 7 hidden.
void CPlayerCampaignMenu::RefreshPlayersScreen()
{
    IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    const bool hosting = m_Hub.IsHosting();
    if (hosting && network != nullptr)
    {
        network->SendCampaignPlayers();
    }
    const bool networked = m_Hub.IsNetworked();
    const SHostComputers& list = m_Hub.GetHostComputers();
    size_t shown = 1;
    size_t slots = 1;
    if (networked && hosting)
    {
        // The host itself is not among the connections, hence the extra one.
        shown = 1 + (network != nullptr ? network->GetConnectionCount() : 0);
        slots = static_cast<size_t>(std::max(1, m_Campaign.GetHostSettings().m_Computers));
    }
    else if (networked)
    {
        shown = list.m_Names.size();
        slots = std::max<size_t>(shown,
                                 static_cast<size_t>(std::max(1, m_Campaign.GetHostSettings().m_Computers)));
    }
    // shown is cut to the rows that exist before slots is raised to it; both index the fixed row
    // arrays below. With ten computers, the last two are not listed.
    shown = std::min(shown, kComputerRows);
    slots = std::min(std::max(slots, shown), kComputerRows);
    // FillPlayerRows shows rows but hides none, so a player who left would stay listed without
    // this.
    for (Corvath::IFrame* const row : m_PlayerRows)
    {
        row->SetVisible(false);
    }
    // Centre of the topmost row: 12 / 2 - 0.5 = 5.5.
    float y = kRowsHeight / 2.0f - 0.5f;
    for (size_t row = 0; row < kComputerRows; ++row)
    {
        if (row < shown)
        {
            const bool local = hosting && row == 0;
            // Row 0 is the host, so row n belongs to connection n - 1. A client has no connections
            // to ask and takes names and latencies from the list it holds of the host's computers.
            const SHubConnection connection =
                hosting && row > 0 && network != nullptr ? network->GetConnection(row - 1) : SHubConnection{};
            const std::string name = local     ? m_Hub.GetServices().m_ComputerName
                                     : hosting ? connection.m_Name
                                               : list.m_Names[row];
            const int64_t latency = local ? 0 : hosting ? connection.m_Latency : list.m_Latencies[row];
            // The computer goes first and its players directly after, both moving y: a computer at
            // 5.5 with one player at 4.5 puts the next computer at 3.5.
            FillComputerRow(row, name, local ? 0 : connection.m_Serial, LatencyText(latency), y);
            FillPlayerRows(static_cast<int32_t>(row), hosting, y);
        }
        else if (row < slots)
        {
            Corvath::IFrame& frame = *m_ComputerRows[row];
            frame.SetVisible(true);
            // An open place cannot be chosen; FillComputerRow enables the frame again when a
            // computer takes the row.
            frame.SetEnabled(false);
            SetButtonCaptions(frame, std::string(MenuColours::kDisabled) + "Open",
                              std::string(MenuColours::kHighlighted) + "Open");
            frame.SetUserPointer(nullptr);
            m_Latencies[row]->SetString("");
            frame.SetPosition(0.0f, y);
            y -= 1.0f;
        }
        else
        {
            m_ComputerRows[row]->SetVisible(false);
        }
    }
}

// Expects y to be the centre for this row and leaves it at the centre of the next one.
void CPlayerCampaignMenu::FillComputerRow(const size_t row, const std::string& name,
                                          const uint32_t connectionSerial, const std::string& latency,
                                          float& y)
{
    Corvath::IFrame& frame = *m_ComputerRows[row];
    frame.SetVisible(true);
    frame.SetEnabled(true);
    SetButtonCaptions(frame, MenuColours::kNormal + name, MenuColours::kHighlighted + name);
    // Packs two values into one integer: the button's kind in the low bits and the row above
    // kHubScreenShift, where OnComputerRowChosen reads it back. The kind must fit below the shift,
    // or it would corrupt the index.
    frame.SetUserInt(HUB_BUTTON_COMPUTER_ROW | static_cast<int32_t>(row) << kHubScreenShift);
    m_RowConnections[row] = connectionSerial;
    m_Latencies[row]->SetString(latency);
    frame.SetPosition(0.0f, y);
    y -= 1.0f;
}

// Shows the players of one computer, numbered like the rows. Each slot keeps its own frame, so
// slot 2 uses m_PlayerRows[2] wherever it appears in the list.
void CPlayerCampaignMenu::FillPlayerRows(const int32_t computer, const bool onHost, float& y)
{
    IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    for (int32_t slot = 0; slot < static_cast<int32_t>(kPlayerRows); ++slot)
    {
        const CPlayerCampaignMenu& menu = m_Hub.GetPlayerMenu(slot);
        if (menu.GetPlayer() == nullptr)
        {
            continue;
        }
        // Adding one turns a connection's index into a row: connection 2 gives row 3, and -1, for
        // a player without a connection, gives the host's row 0. A client reads the row from the
        // host's list instead.
        const int32_t connection = onHost
                                       ? (network != nullptr ? network->GetPlayerConnection(slot) : -1) + 1
                                       : m_Hub.GetHostComputers().m_SlotComputers[static_cast<size_t>(slot)];
        if (connection != computer)
        {
            continue;
        }
        Corvath::IFrame& row = *m_PlayerRows[static_cast<size_t>(slot)];
        const SPlayerProfile* const profile = menu.GetProfile();
        const std::string name = profile != nullptr ? profile->m_Name : "Pending...";
        row.SetVisible(true);
        SetButtonCaptions(row, MenuColours::kNormal + name, MenuColours::kHighlighted + name);
        row.SetUserInt(HUB_BUTTON_PLAYER_ROW | slot << kHubScreenShift);
        row.SetPosition(0.0f, y);
        y -= 1.0f;
    }
}

// Renews the texts without laying the rows out again. It works on the host alone; a client's
// latencies are filled in by RefreshPlayersScreen.
void CPlayerCampaignMenu::UpdateLatencies()
{
    IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    if (!m_Hub.IsHosting() || network == nullptr)
    {
        return;
    }
    m_Latencies[0]->SetString(LatencyText(0));
    // The bound includes the connection count because row n shows connection n - 1; with two
    // connections, rows 1 and 2 are written.
    for (size_t row = 1; row < kComputerRows && row <= network->GetConnectionCount(); ++row)
    {
        m_Latencies[row]->SetString(LatencyText(network->GetConnection(row - 1).m_Latency));
    }
}

void CPlayerCampaignMenu::OnComputerRowChosen(Corvath::IFrame& row)
{
    const auto index = static_cast<size_t>(row.GetUserInt() >> kHubScreenShift);
    m_Selected = &row;
    // The connection's serial is remembered rather than the row, because the list may be refreshed
    // while the popup is open and the row may then stand for another computer.
    m_SelectedConnection = index < kComputerRows ? m_RowConnections[index] : 0;
    if (index == 0)
    {
        OpenPopup(HUB_POPUP_NOTICE, HUB_PLAYERS, "Cannot modify the host computer!", &row);
        return;
    }
    OpenPopup(HUB_POPUP_MODIFY_COMPUTER, HUB_PLAYERS, "", &row);
}

void CPlayerCampaignMenu::OnPlayerRowChosen(Corvath::IFrame& row)
{
    const int32_t slot = row.GetUserInt() >> kHubScreenShift;
    m_Selected = &row;
    m_SelectedSlot = slot;
    // A slot outside 0 to 3 yields serial 0 instead of asking the hub for a menu that does not
    // exist.
    m_SelectedSerial = slot >= 0 && slot < 4 ? m_Hub.GetPlayerMenu(slot).GetPlayerSerial() : 0;
    OpenPopup(HUB_POPUP_MODIFY_PLAYER, HUB_PLAYERS, "", &row);
}

void CPlayerCampaignMenu::ShowSettingsScreen()
{
    // Values and controls are brought up to date before the screen is shown, so it does not appear
    // with old ones.
    RefreshSettingsScreen();
    if (m_Hub.IsHosting() && m_Hub.GetServices().m_HubNetwork != nullptr)
    {
        m_Hub.GetServices().m_HubNetwork->SendCampaignSettings();
    }
    ShowScreen(HUB_PLAYERS_INFORMATION);
}

void CPlayerCampaignMenu::RefreshSettingsScreen()
{
    const SCampaignHostSettings& settings = m_Campaign.GetHostSettings();
    const std::string& password = m_Hub.GetServices().m_HostPassword;
    // Same order as kSettingLabels. The password becomes one star per character, and the
    // difficulty, counted from 1 in the settings, is lowered by one for the name lookup.
    const std::array<std::string, 7> values{
        m_Campaign.GetName(),
        settings.m_Name,
        std::string(password.size(), '*'),
        m_Campaign.GetDifficultyName(settings.m_Difficulty - 1),
        std::to_string(settings.m_MaxPlayers),
        std::to_string(settings.m_Computers),
        settings.m_Networked ? "True" : "False",
    };
    for (size_t line = 0; line < values.size(); ++line)
    {
        m_SettingValues[line]->SetString(MenuColours::kNormal + values[line]);
    }
    SyncSettingsControls();
}

void CPlayerCampaignMenu::SyncSettingsControls()
{
    // An empty slot counts as not being the host player.
    m_SettingsControls->Sync(m_Player != nullptr && m_Player->IsHostPlayer());
}

void CPlayerCampaignMenu::SaveSettingsAsDefaults()
{
    // A client shows the host's settings; they are not this computer's to keep.
    const SCampaignMenuServices& services = m_Hub.GetServices();
    // The store callback is optional and is tested before the call.
    if (!m_Hub.IsHosting() || !services.m_StoreHostSettings)
    {
        return;
    }
    const SCampaignHostSettings& settings = m_Campaign.GetHostSettings();
    services.m_StoreHostSettings(SHubHostSettings{settings.m_Name, services.m_HostPassword,
                                                  settings.m_Difficulty, settings.m_MaxPlayers,
                                                  settings.m_Computers, settings.m_Networked});
}

bool CPlayerCampaignMenu::OnSettingsHidden(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPlayerCampaignMenu*>(user)->SaveSettingsAsDefaults();
    return false;
}

void CPlayerCampaignMenu::OpenPopup(const EHubPopup popup, const EHubScreen over, const std::string& text,
                                    Corvath::IFrame* const selected)
{
    Corvath::CPopup* const window = m_Popups[popup];
    // A popup that is already open is left alone, and m_Selected with it, so the pending question
    // keeps the button that asked it.
    if (window == nullptr || IsPopupOpen(popup))
    {
        return;
    }
    m_Selected = selected;
    // With an empty text the popup keeps the one it has, as the kick popups rely on.
    if (!text.empty())
    {
        window->SetText(MenuColours::kNormal + text);
    }
    Corvath::CPopup::Open(m_Screens[over], window);
}

bool CPlayerCampaignMenu::IsPopupOpen(const EHubPopup popup) const
{
    // Being open is not stored anywhere; it is read from the popup having a parent frame.
    return m_Popups[popup] != nullptr && m_Popups[popup]->GetParent() != nullptr;
}

bool CPlayerCampaignMenu::OnPopup(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                  void* const user)
{
    const auto* const result = static_cast<const Corvath::SPopupResult*>(parameter);
    auto* const menu = static_cast<CPlayerCampaignMenu*>(user);
    const auto popup = static_cast<EHubPopup>(sender->GetUserInt());
    // The new profile's popup takes its own path because its answer includes the typed text, not
    // just a choice. A close without a result is ignored for every popup.
    if (result != nullptr && popup == HUB_POPUP_CREATE_PROFILE)
    {
        menu->OnNewProfileAnswered(result->m_Id, NarrowInput(result->m_Text));
    }
    else if (result != nullptr)
    {
        menu->OnPopupClosed(popup, result->m_Id);
    }
    return true;
}

void CPlayerCampaignMenu::OnPopupClosed(const EHubPopup popup, const int32_t choice)
{
    // Taken and cleared before anything is acted on, so that a popup opened by the handling below
    // can set m_Selected anew without it being wiped afterwards.
    Corvath::IFrame* const selected = m_Selected;
    m_Selected = nullptr;
    // A mirrored menu shows another computer's choices; that computer carries them out.
    if (m_Player != nullptr && !m_Player->IsLocal())
    {
        return;
    }
    const bool hostPlayer = m_Player != nullptr && m_Player->IsHostPlayer();
    // The item screens see the answer first, a refusal included, since they share this popup with
    // the quit question. What they do not claim is treated as the answer to a quit.
    if (popup == HUB_POPUP_CHOICE && m_Items->AnswerChoice(selected, choice == kOkChoice))
    {
        return;
    }
    if (popup == HUB_POPUP_CHOICE && choice == kOkChoice)
    {
        OnQuitConfirmed(selected);
    }
    else if (popup == HUB_POPUP_MODIFY_COMPUTER && choice == kKickChoice && hostPlayer)
    {
        m_Hub.KickComputer(m_SelectedConnection);
    }
    else if (popup == HUB_POPUP_MODIFY_COMPUTER && choice == kBanChoice && hostPlayer)
    {
        m_Hub.BanComputer(m_SelectedConnection);
    }
    else if (popup == HUB_POPUP_MODIFY_PLAYER && choice == kKickChoice && hostPlayer)
    {
        // Slot and serial go together, so the hub can tell the chosen player from a later one in
        // the same slot.
        m_Hub.KickPlayer(m_SelectedSlot, m_SelectedSerial);
    }
}

void CPlayerCampaignMenu::OnQuitConfirmed(const Corvath::IFrame* const asked)
{
    if (asked == nullptr || m_Player == nullptr)
    {
        return;
    }
    // Both are read before RemovePlayer, because the slot may have no player afterwards.
    const int32_t kind = asked->GetUserInt();
    const bool local = m_Player->IsLocal();
    m_Background->SetVisible(false);
    m_Strip->SetVisible(true);
    // All three quit buttons remove the player; "Player" stops at that, while the other two go on
    // to end the campaign or the game.
    m_Hub.RemovePlayer(m_Slot, false);
    const SCampaignMenuServices& services = m_Hub.GetServices();
    if (kind == HUB_BUTTON_QUIT_CAMPAIGN && local)
    {
        m_Campaign.SetFinished();
    }
    else if (kind == HUB_BUTTON_QUIT_GAME && local && services.m_ExitGame)
    {
        services.m_ExitGame();
    }
}

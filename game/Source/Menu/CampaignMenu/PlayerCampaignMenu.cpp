/*
 * Runs one player's part of the campaign hub on an interface of its own, with a set of screens and
 * a popup for each kind of question. Build creates the frames once, and ShowScreen then switches
 * between them, hiding the others. A button carries its action as a user integer that OnButton
 * decodes, while a secondary release goes to the open popup, the trade wait or the visible
 * screen's back button. Setters for colour, permission and money change controls that already
 * exist. Item, trade, money and customize work is handed to helper objects, which Build must have
 * made before those setters are called.
 */
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubButtons.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/HubSettingsControls.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuSounds.h"
#include "Player/Player.h"

#include "Input/GamePointer.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <algorithm>

namespace
{
// The control kinds that the constructor gives a textured creator. A kind left out keeps the
// creator the factory already has.
constexpr size_t kTexturedSlots[] = {
    Corvath::SLOT_BUTTON,        Corvath::SLOT_CHECK_BOX,        Corvath::SLOT_SLIDER,
    Corvath::SLOT_GROUP_BOX,     Corvath::SLOT_DIALOG,           Corvath::SLOT_POPUP,
    Corvath::SLOT_LIST_BOX,      Corvath::SLOT_LIST_ELEMENT,     Corvath::SLOT_SCROLL_BOX,
    Corvath::SLOT_SCROLLBAR,     Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
    Corvath::SLOT_EDITABLE_TEXT, Corvath::SLOT_TITLE_BAR,
};

// Indexed by EHubScreen, so the order must follow that enum. A name too few would still compile
// and leave a null pointer at the end, which Build would pass to SetName.
constexpr std::array<const char*, kHubScreenCount> kScreenNames{
    "JoinScreen",
    "ProfileScreen",
    "ProfileNetworkScreen",
    "ReadyScreen",
    "MainScreen",
    "InventoryScreen",
    "ItemPropertyScreen",
    "ShopScreen",
    "ShopBuyScreen",
    "ShopSellScreen",
    "BuildScreen",
    "BuildTestScreen",
    "TradeScreen",
    "TradeMoneyScreen",
    "TradeChooseScreen",
    "CustomizeScreen",
    "CustomizeDockScreen",
    "PlayersScreen",
    "PlayersInformationScreen",
    "QuitScreen",
};

// How an action button looks while allowed and while not; SetAllowed swaps between the two images.
struct SAllowLook
{
    const char* caption;
    const char* enabled;
    const char* disabled;
};
// SetAllowed uses one index for this table, the main button, its image and its caption, so these
// entries must keep the order of EHubAllowButton and of the first entries of kActions.
constexpr std::array<SAllowLook, kHubAllowButtons> kAllowLooks{{
    {"Inventory", "Data/Menus/button_inventory.png", "Data/Menus/button_inventory_disable.png"},
    {"Shop", "Data/Menus/button_shop.png", "Data/Menus/button_shop_disable.png"},
    {"Equip", "Data/Menus/button_equip.png", "Data/Menus/button_equip_disable.png"},
    {"Trade", "Data/Menus/button_trade.png", "Data/Menus/button_trade_disable.png"},
}};

// The main screen's six action buttons, two rows of three; the first four have an allow flag.
struct SActionLook
{
    const char* caption;
    const char* image;
    EHubScreen target;
};
// The position in this table is also the place on the screen: indices 0 to 2 fill the upper row
// from left to right, 3 to 5 the lower one.
constexpr std::array<SActionLook, 6> kActions{{
    {"Inventory", "Data/Menus/button_inventory.png", HUB_INVENTORY},
    {"Shop", "Data/Menus/button_shop.png", HUB_SHOP},
    {"Equip", "Data/Menus/button_equip.png", HUB_BUILD},
    {"Trade", "Data/Menus/button_trade.png", HUB_TRADE},
    {"Profile", "Data/Menus/button_profile.png", HUB_CUSTOMIZE},
    {"Players", "Data/Menus/button_players.png", HUB_PLAYERS},
}};

constexpr float kBigButton = 3.4f;
constexpr float kEdge = 0.25f;
constexpr float kStripHeight = 3.0f;
// The pointer button that means back or cancel; the release handlers ignore the others.
constexpr int32_t kSecondaryButton = 1;
// The longest profile name a player types.
constexpr int32_t kProfileNameLength = 31;

} // namespace

// The factory gets its creators and font before Build, because the controls are made through it
// there. ShowScreen comes last, as it walks the whole screen array and needs each entry filled.
CPlayerCampaignMenu::CPlayerCampaignMenu(CCampaign& campaign, CCampaignMenu& hub, const int32_t slot)
    : m_Campaign(campaign), m_Hub(hub), m_Slot(slot),
      m_Interface(std::make_unique<Corvath::CInterface>(*hub.GetServices().m_Clock, kInterfaceId,
                                                        hub.GetServices().m_DisplayWidth,
                                                        hub.GetServices().m_DisplayHeight))
{
    m_Interface->SetScale(kScale);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    for (const size_t kind : kTexturedSlots)
    {
        factory.SetCreator(kind, Corvath::TexturedCreator(kind));
    }
    factory.SetDefaultFont(hub.GetServices().m_Font.Get());
    Build();
    ShowScreen(HUB_JOIN);
}

CPlayerCampaignMenu::~CPlayerCampaignMenu()
{
    DetachPointer();
    // The item screens' rows hear their focus change and the item screens go before the interface: a row
    // left focused must lose its focus while they still stand.
    m_Interface->SetFocus(nullptr);
    // Popups are created without a parent and the array may hold null. One that is still attached
    // is taken out here, before the members, the interface among them, are destroyed.
    for (Corvath::CPopup* const popup : m_Popups)
    {
        if (popup != nullptr)
        {
            popup->RemoveFromParent();
        }
    }
}

// The order matters: the background and strip come first, then the bare screens, then their
// contents. The helpers follow because they are given finished screens or hang their controls on
// them.
void CPlayerCampaignMenu::Build()
{
    const SCampaignMenuServices& services = m_Hub.GetServices();
    const CMenuPageBuilder builder(*m_Interface, m_Hub.GetSkin(), services.m_Load);
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // The background and the strip lie under every screen, on the interface itself.
    Corvath::IFrame* const frame = m_Interface.get();
    const float width = kWidth;
    // Slots 0 and 1 are the upper players. Their strip lies along the top edge, at y = kHeight /
    // 2, and that of the others along the bottom, so y grows upwards.
    const bool upper = m_Slot < 2;
    m_Background = builder.AddGroupBox(frame, "", 0.0f, 0.0f, width, kHeight, Corvath::ANCHOR_CENTRE);
    m_Strip = builder.AddGroupBox(frame, "", 0.0f, upper ? kHeight / 2.0f : -kHeight / 2.0f, width,
                                  kStripHeight, upper ? Corvath::ANCHOR_NORTH : Corvath::ANCHOR_SOUTH);
    m_Background->SetVisible(false);
    for (size_t screen = 0; screen < kHubScreenCount; ++screen)
    {
        m_Screens[screen] = factory.CreateScreen(nullptr);
        m_Screens[screen]->SetName(kScreenNames[screen]);
        // The screen itself is the default focus, not one of its buttons.
        m_Screens[screen]->SetDefaultFocus(m_Screens[screen]);
    }
    // Only these two screens report being shown, because they share one set of header labels that
    // has to move to whichever is opened.
    m_Screens[HUB_READY]->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnScreenShown, this);
    m_Screens[HUB_MAIN]->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnScreenShown, this);
    BuildPopups();
    BuildJoinScreen(builder);
    BuildProfileScreen(builder);
    BuildReadyScreen(builder);
    BuildMainScreen(builder);
    // The coin maker is optional; without it the display is given a null model. The display must
    // exist before the line after it places it on the main screen.
    m_Money = std::make_unique<CHubMoneyDisplay>(
        builder, *m_Screens[HUB_MAIN],
        services.m_MakeCoin ? services.m_MakeCoin() : Corvath::CountedPtr<Corvath::CModel>());
    PlaceMoneyOnMainScreen();
    BuildPlayersScreen(builder);
    BuildSettingsScreen(builder);
    BuildQuitScreen(builder);
    m_Customize = std::make_unique<CHubCustomize>(*this, m_Hub, builder, *m_Screens[HUB_CUSTOMIZE],
                                                  *m_Screens[HUB_CUSTOMIZE_DOCK]);
    m_Items = std::make_unique<CHubItemScreens>(*this, m_Hub, m_Campaign, builder);
    m_Trade = std::make_unique<CHubTrade>(*this, m_Hub, builder);
    // The wait popup belongs to the trade helper and is not in m_Popups, so it gets its secondary
    // handler here instead of in BuildPopups.
    if (m_Trade->GetWaitPopup() != nullptr)
    {
        m_Trade->GetWaitPopup()->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED,
                                            OnPopupSecondary, this);
    }
    m_Interface->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnSecondaryRelease, this);
    AddMenuSoundHandlers(*m_Interface, &services.m_PlaySound);
}

// Creates one popup per kind from the skin's description and leaves it without a parent, so it is
// not on the screen yet. The kind goes into the user integer, which lets the one OnPopup handler
// tell them apart.
void CPlayerCampaignMenu::BuildPopups()
{
    struct SPopupLook
    {
        float height;
        std::vector<std::pair<const char*, int32_t>> buttons;
        const char* title;
        bool input;
    };
    // Indexed by EHubPopup, so the rows must follow its order. The button ids mean the same in
    // each row: 0 is Ok, 1 is Cancel and 2 is Kick.
    const std::array<SPopupLook, kHubPopupCount> looks{{
        {3.0f, {{"Ok", 0}}, "", false},
        {3.5f, {{"Ok", 0}, {"Cancel", 1}}, "", false},
        {3.5f, {{"Kick", 2}, {"Cancel", 1}}, "Modify Computer Slot", false},
        {3.5f, {{"Kick", 2}, {"Cancel", 1}}, "Modify Player Slot", false},
        {3.5f, {{"Ok", 0}, {"Cancel", 1}}, "New Profile", true},
    }};
    for (size_t kind = 0; kind < kHubPopupCount; ++kind)
    {
        Corvath::SPopupDesc desc = m_Hub.GetSkin().Popup();
        desc.m_Text = std::string(MenuColours::kNormal) + looks[kind].title;
        desc.SetButtonCount(looks[kind].buttons.size());
        for (size_t button = 0; button < looks[kind].buttons.size(); ++button)
        {
            const auto& [caption, id] = looks[kind].buttons[button];
            desc.m_Buttons[button].m_Id = id;
            desc.m_Buttons[button].m_Caption = std::string(MenuColours::kNormal) + caption;
            desc.m_Buttons[button].m_HighlightCaption = std::string(MenuColours::kHighlighted) + caption;
        }
        desc.m_InputShown = looks[kind].input ? 1 : 0;
        // The length limit and the single line are set for each kind, but matter only for the new
        // profile popup, the one that shows its input.
        desc.m_InputMaxLength = kProfileNameLength;
        desc.m_EditableText.m_MultiLine = 0;
        auto* const popup = static_cast<Corvath::CPopup*>(
            m_Interface->GetFactory()->CreatePopup(&desc, nullptr, 0.0f, 15.0f, looks[kind].height));
        // Stored even when null, so the index stays equal to the kind; code that walks the array
        // has to check for null.
        m_Popups[kind] = popup;
        if (popup != nullptr)
        {
            popup->SetUserInt(static_cast<int32_t>(kind));
            popup->AddHandler(Corvath::kPopupCode, Corvath::POPUP_CLOSED, OnPopup, this);
            popup->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnPopupSecondary, this);
        }
    }
}

void CPlayerCampaignMenu::BuildJoinScreen(const CMenuPageBuilder& builder)
{
    const float width = kWidth;
    // Half the strip's height of 3.0 in from the edge, which puts the prompt on the strip. The
    // lower slots use the mirrored value.
    const float y = kHeight / 2.0f - 1.5f;
    m_JoinText = builder.AddText(m_Screens[HUB_JOIN], MenuColours::kNormal, "Press Start to Join", 0.0f,
                                 m_Slot < 2 ? y : -y, width, 1.0f);
    builder.AddText(m_Screens[HUB_PROFILE_NETWORK], MenuColours::kNormal,
                    "Networked Profile Selection in Progress...", 0.0f, 0.0f, width, 1.0f);
}

// Holds just the word Ready; PlaceHeaderLabels brings the name labels over when the screen is
// shown.
void CPlayerCampaignMenu::BuildReadyScreen(const CMenuPageBuilder& builder)
{
    const float width = kWidth;
    builder.AddText(m_Screens[HUB_READY], MenuColours::kHighlighted, "Ready", 0.0f, 0.0f, width, 1.0f);
}

// Lays out the header labels, the Ready and Quit corners, the six action buttons and the network
// icons. Positions are measured from the screen's centre, so the left and bottom edges are
// negative.
void CPlayerCampaignMenu::BuildMainScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Screens[HUB_MAIN];
    const float width = kWidth;
    const float top = kHeight / 2.0f;
    m_PlayerName = builder.AddText(screen, MenuColours::kNormal, "NameHere", 0.0f, top - 1.0f, width, 1.0f);
    m_InMission = builder.AddText(screen, MenuColours::kActive, "In Mission", 0.0f, top - 1.5f, width, 1.0f);
    m_ComputerName =
        builder.AddText(screen, MenuColours::kNormal, "ComputerHere", 0.0f, top - 2.0f, width, 1.0f);
    m_InMission->SetVisible(false);
    // Makes a corner button whose picture does not change. The value becomes the user integer that
    // OnButton decodes, so it must be a hub button code or a packed screen value.
    const auto addBig = [&](const char* caption, const char* image, float x, float y, int32_t value)
    {
        Corvath::IFrame* const button = builder.AddButton(screen, "", x, y, kBigButton, kBigButton);
        builder.AddImage(button, image, 0.0f, 0.0f, kBigButton, kBigButton, Corvath::ANCHOR_CENTRE);
        builder.AddText(screen, MenuColours::kNormal, caption, x, y - kBigButton / 2.0f - 1.0f, 10.0f, 2.0f);
        button->SetUserInt(value);
        button->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        return button;
    };
    // The centre of a button that keeps kEdge free on both sides of its corner: 0.25 + 3.4 / 2 =
    // 1.95 in from each edge. Ready takes the right corner and Quit the left.
    const float cornerX = width / 2.0f - kEdge - kBigButton / 2.0f;
    const float cornerY = top - kEdge - kBigButton / 2.0f;
    m_ReadyButton = addBig("Ready", "Data/Menus/button_ready.png", cornerX, cornerY, HUB_BUTTON_READY);
    m_QuitButton = addBig("Quit", "Data/Menus/button_quit.png", -cornerX, cornerY, ShowScreenValue(HUB_QUIT));
    for (size_t index = 0; index < kActions.size(); ++index)
    {
        // The column gives -1, 0 or 1 times a quarter of the width. Index 4, for example, has 4 %
        // 3 = 1, so it sits at x = 0, and in the lower row at y = -3.2.
        const float x = (static_cast<float>(index % 3) - 1.0f) * width / 4.0f;
        const float y = index < 3 ? 2.0f : -3.2f;
        Corvath::IFrame* const button = builder.AddButton(screen, "", x, y, kBigButton, kBigButton);
        button->SetUserInt(ShowScreenValue(kActions[index].target));
        button->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        m_MainButtons[index] = button;
        Corvath::CStaticImage* const image =
            builder.AddIcon(button, -kBigButton / 2.0f, 0.0f, kBigButton, kBigButton);
        Corvath::CStaticText* const caption =
            builder.AddText(screen, MenuColours::kNormal, kActions[index].caption, x,
                            y - kBigButton / 2.0f - 1.0f, 10.0f, 2.0f);
        // Only the buttons with an allow flag keep their image and caption, because SetAllowed
        // changes those later. The other two stay as built.
        if (index < kHubAllowButtons)
        {
            m_AllowImages[index] = image;
            m_AllowCaptions[index] = caption;
        }
        if (image != nullptr)
        {
            image->SetTexture(m_Hub.GetServices().m_Load(kActions[index].image).Get());
        }
    }
    const float iconX = width / 2.0f - kEdge - 1.0f;
    const float iconY = -top + kEdge + 1.0f;
    m_NetworkIcons[0] = builder.AddImage(screen, "Data/Menus/button_wireless.png", iconX, iconY, 2.0f, 2.0f,
                                         Corvath::ANCHOR_CENTRE);
    m_NetworkIcons[1] = builder.AddImage(screen, "Data/Menus/button_wirelessdisabled.png", iconX, iconY, 2.0f,
                                         2.0f, Corvath::ANCHOR_CENTRE);
    // Both icons share one place, so they start hidden and only one should be visible at a time.
    for (Corvath::IFrame* const icon : m_NetworkIcons)
    {
        icon->SetVisible(false);
    }
    AddBackOnSecondary(HUB_MAIN, m_ReadyButton);
}

// The screen's user pointer is reserved for its back button: OnSecondaryRelease fires it and
// TintOwnScreens colours it. Storing anything else there would be cast to a frame. A screen
// without one does nothing on a secondary release.
void CPlayerCampaignMenu::AddBackOnSecondary(const EHubScreen screen, Corvath::IFrame* const button)
{
    m_Screens[screen]->SetUserPointer(button);
}

void CPlayerCampaignMenu::Resize(const int32_t x, const int32_t y, const int32_t width, const int32_t height)
{
    // The viewport takes corners, not a size: x = 640 with a width of 640 gives a right edge of
    // 1280.
    m_Interface->SetViewport(x, y, x + width, y + height);
}

void CPlayerCampaignMenu::Draw(Corvath::IGraphics& graphics)
{
    m_Interface->Draw(graphics);
}

// Hides the others before showing the chosen one, so two screens are not visible together. A
// screen that is already visible is neither hidden nor shown again, so asking for it twice does
// not restart it.
void CPlayerCampaignMenu::ShowScreen(const EHubScreen screen)
{
    for (size_t index = 0; index < kHubScreenCount; ++index)
    {
        if (index != screen && m_Screens[index]->IsVisible())
        {
            m_Screens[index]->Hide();
        }
    }
    // The rows are refreshed even when the players screen is already open, so this call also
    // serves to update it.
    if (screen == HUB_PLAYERS)
    {
        RefreshPlayersScreen();
    }
    if (!m_Screens[screen]->IsVisible())
    {
        m_Screens[screen]->Show(false);
    }
}

bool CPlayerCampaignMenu::IsScreenVisible(const EHubScreen screen) const
{
    return m_Screens[screen]->IsVisible();
}

void CPlayerCampaignMenu::SetJoinText(const std::string& text)
{
    m_JoinText->SetString(MenuColours::kNormal + text);
}

// Taking the prompt away hides the join screen without choosing another, so the caller has to show
// the next one. The strip follows the prompt.
void CPlayerCampaignMenu::ShowJoinPrompt(const bool shown)
{
    if (shown)
    {
        ShowScreen(HUB_JOIN);
    }
    else
    {
        m_Screens[HUB_JOIN]->Hide();
    }
    m_Strip->SetVisible(shown);
}

// Disabling changes the button's state, its picture and its caption colour together. The picture
// is fetched through the load service on each call, whether or not the state differs from before.
void CPlayerCampaignMenu::SetAllowed(const EHubAllowButton button, const bool allowed)
{
    m_MainButtons[button]->SetEnabled(allowed);
    const SAllowLook& look = kAllowLooks[button];
    if (m_AllowImages[button] != nullptr)
    {
        m_AllowImages[button]->SetTexture(
            m_Hub.GetServices().m_Load(allowed ? look.enabled : look.disabled).Get());
    }
    if (m_AllowCaptions[button] != nullptr)
    {
        m_AllowCaptions[button]->SetString((allowed ? MenuColours::kNormal : MenuColours::kDisabled) +
                                           std::string(look.caption));
    }
}

// The flag only answers AcceptsInput; the interface is told separately for controller and pointer.
// The three must change together, or code that asks the flag would disagree with what the controls
// accept.
void CPlayerCampaignMenu::SetInputLocked(const bool locked)
{
    m_InputLocked = locked;
    m_Interface->SetControllerInputEnabled(!locked);
    m_Interface->SetPointerInputEnabled(!locked);
}

bool CPlayerCampaignMenu::AcceptsInput() const
{
    return !m_InputLocked;
}

void CPlayerCampaignMenu::SetMoneyDisplay(const uint32_t amount)
{
    // A negative maximum counts as 0. Cast directly, -1 would become 4294967295 and pass for a
    // huge limit.
    m_Money->Show(amount, static_cast<uint32_t>(std::max(0, m_Campaign.GetMaxMoney())));
}

void CPlayerCampaignMenu::PlaceMoneyOnMainScreen()
{
    // Along the bottom edge inside the background's frame, below the action buttons' captions.
    m_Money->MoveTo(*m_Screens[HUB_MAIN], -kWidth / 2.0f + 1.0f, -kHeight / 2.0f + 1.5f);
}

// Stores the colour and applies it to controls that exist now. It calls the item, settings and
// customize helpers without a null check, so it must not run before Build has finished.
void CPlayerCampaignMenu::SetPrimaryColour(const uint32_t colour)
{
    m_Colour = colour;
    for (Corvath::IFrame* const frame : {m_Background, m_Strip, m_ReadyButton, m_QuitButton})
    {
        if (frame != nullptr)
        {
            Corvath::TintControl(*frame, colour);
        }
    }
    for (Corvath::IFrame* const button : m_MainButtons)
    {
        Corvath::TintControl(*button, colour);
    }
    TintOwnScreens(colour);
    m_Items->Tint(colour);
    for (Corvath::CPopup* const popup : m_Popups)
    {
        if (popup != nullptr && popup->GetDialog() != nullptr)
        {
            Corvath::TintControl(*popup->GetDialog(), colour);
        }
    }
    m_Customize->ApplyPrimaryColour(colour);
}

void CPlayerCampaignMenu::TintOwnScreens(const uint32_t colour)
{
    // The profile, players, settings and quit screens' buttons; the other screens theme their own.
    std::vector<Corvath::IFrame*> frames{m_ProfileCancel, m_NewProfile, m_SettingsButton};
    for (const EHubScreen screen : {HUB_PLAYERS, HUB_PLAYERS_INFORMATION, HUB_QUIT})
    {
        // AddBackOnSecondary stores an IFrame pointer as void, so the cast back must name that
        // same type. A screen with no back button yields null, which the loop below skips.
        frames.push_back(static_cast<Corvath::IFrame*>(m_Screens[screen]->GetUserPointer()));
    }
    frames.insert(frames.end(), m_ComputerRows.begin(), m_ComputerRows.end());
    frames.insert(frames.end(), m_PlayerRows.begin(), m_PlayerRows.end());
    frames.insert(frames.end(), m_QuitButtons.begin(), m_QuitButtons.end());
    for (Corvath::IFrame* const frame : frames)
    {
        if (frame != nullptr)
        {
            Corvath::TintControl(*frame, colour);
        }
    }
    m_SettingsControls->Tint(colour);
}

// Only the customize helper uses this colour; the controls tinted by SetPrimaryColour are left
// alone.
void CPlayerCampaignMenu::SetSecondaryColour(const uint32_t colour)
{
    m_SecondaryColour = colour;
    m_Customize->ApplySecondaryColour(colour);
}

// Clears what a player left open, popups, dialog, list positions, socket choice and trade wait, so
// that none of it is there for the next use. It does not change which screen is visible.
void CPlayerCampaignMenu::ResetScreens()
{
    // This must come before the loop below. Once the loop had detached the popup, it would no
    // longer count as open and the cancel answer would not be given.
    if (IsPopupOpen(HUB_POPUP_CREATE_PROFILE))
    {
        // A player who leaves while typing a name must not leave the hub paused.
        m_Popups[HUB_POPUP_CREATE_PROFILE]->RemoveFromParent();
        OnNewProfileAnswered(kHubCancelChoice, "");
    }
    for (Corvath::CPopup* const popup : m_Popups)
    {
        if (popup != nullptr)
        {
            popup->RemoveFromParent();
        }
    }
    m_Customize->CloseDialog();
    m_Items->ScrollListsToStart();
    // The ship builder shows its ship again, not a socket's choice left open.
    if (CShipBuilder* const builder = m_Items->GetShipBuilder();
        builder != nullptr && builder->IsSelectionOpen())
    {
        builder->CloseSelection();
    }
    m_Trade->CloseWaitPopup();
    m_Selected = nullptr;
}

// One set of labels serves both screens, so it is moved to the one being shown. On the ready
// screen slots 2 and 3 have them at the bottom edge, elsewhere they are at the top. The order and
// the 0.5 spacing stay the same: 2.0, 1.5 and 1.0 above the bottom edge, or 1.0, 1.5 and 2.0 below
// the top.
void CPlayerCampaignMenu::PlaceHeaderLabels(const EHubScreen shown)
{
    Corvath::CScreen* const screen = m_Screens[shown];
    const bool bottom = shown == HUB_READY && m_Slot >= 2;
    const float h = kHeight;
    const std::array<std::pair<Corvath::CStaticText*, float>, 3> labels{{
        {m_PlayerName, bottom ? 2.0f - h / 2.0f : h / 2.0f - 1.0f},
        {m_InMission, bottom ? 1.5f - h / 2.0f : h / 2.0f - 1.5f},
        {m_ComputerName, bottom ? 1.0f - h / 2.0f : h / 2.0f - 2.0f},
    }};
    for (const auto& [label, y] : labels)
    {
        // A label already on the right screen is only repositioned; otherwise it leaves its old
        // parent before it joins the new one.
        if (label->GetParent() != screen)
        {
            label->RemoveFromParent();
            screen->AddChild(label);
        }
        label->SetPosition(label->GetX(), y);
    }
}

bool CPlayerCampaignMenu::OnScreenShown(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                        void* const user)
{
    auto* const menu = static_cast<CPlayerCampaignMenu*>(user);
    // The handler is registered on the ready and main screens only, so any sender but main is the
    // ready screen.
    const bool main = sender == menu->m_Screens[HUB_MAIN];
    menu->PlaceHeaderLabels(main ? HUB_MAIN : HUB_READY);
    if (main)
    {
        // The money display can be moved to other screens, so the main screen takes it back each
        // time it is shown.
        menu->PlaceMoneyOnMainScreen();
    }
    return false;
}

// Sends a back press to the first thing that can use it: an open popup, then the trade wait, then
// the visible screen. It returns true only when it acted itself.
bool CPlayerCampaignMenu::OnSecondaryRelease(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                             void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    const auto* const menu = static_cast<CPlayerCampaignMenu*>(user);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton)
    {
        return false;
    }
    for (size_t popup = 0; popup < kHubPopupCount; ++popup)
    {
        if (menu->IsPopupOpen(static_cast<EHubPopup>(popup)))
        {
            // The open popup closes instead.
            return false;
        }
    }
    if (menu->m_Trade->IsWaitPopupOpen())
    {
        // The player stops waiting, as with the popup's Cancel.
        menu->m_Trade->CloseWaitPopup();
        return true;
    }
    // The visible screen's back button, or the main screen's Ready.
    for (const Corvath::CScreen* const screen : menu->m_Screens)
    {
        // Firing the button's own event runs the same handlers as a press, so back follows the
        // path through OnButton where that is the button's handler.
        auto* const button = static_cast<Corvath::IFrame*>(screen->GetUserPointer());
        if (screen->IsVisible() && button != nullptr)
        {
            button->FireEvent(Corvath::kButtonCode, 0);
            return true;
        }
    }
    return false;
}

// Closes whichever popup is open, looking them up by kind instead of using the sender. The new
// profile popup is tested first, because it also needs its cancel answer.
bool CPlayerCampaignMenu::OnPopupSecondary(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                           void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton)
    {
        return false;
    }
    auto* const menu = static_cast<CPlayerCampaignMenu*>(user);
    if (menu->IsPopupOpen(HUB_POPUP_CREATE_PROFILE))
    {
        // As Cancel: the pause for the typing ends with the popup.
        menu->m_Popups[HUB_POPUP_CREATE_PROFILE]->RemoveFromParent();
        menu->OnNewProfileAnswered(kHubCancelChoice, "");
        return true;
    }
    for (const EHubPopup kind :
         {HUB_POPUP_CHOICE, HUB_POPUP_MODIFY_COMPUTER, HUB_POPUP_MODIFY_PLAYER, HUB_POPUP_NOTICE})
    {
        if (menu->IsPopupOpen(kind))
        {
            menu->m_Popups[kind]->RemoveFromParent();
            return true;
        }
    }
    // With none of the menu's own popups open, the release came from the trade helper's wait
    // popup, the only other frame with this handler.
    menu->m_Trade->CloseWaitPopup();
    return true;
}

bool CPlayerCampaignMenu::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const menu = static_cast<CPlayerCampaignMenu*>(user);
    const int32_t value = sender->GetUserInt();
    // The masked bits select the action; for a show-screen button the bits above kHubScreenShift
    // hold the target screen. One handler can thus serve buttons for different screens.
    switch (value & kHubButtonMask)
    {
    case HUB_BUTTON_SHOW_SCREEN:
        if (static_cast<EHubScreen>(value >> kHubScreenShift) == HUB_TRADE)
        {
            // Trade does not open its screen directly: the trade helper decides what the button
            // does.
            menu->m_Trade->OnTradeButton();
            break;
        }
        menu->ShowScreen(static_cast<EHubScreen>(value >> kHubScreenShift));
        break;
    case HUB_BUTTON_READY:
        menu->OnReady(false);
        break;
    case HUB_BUTTON_QUIT_PLAYER:
    case HUB_BUTTON_PROFILE_CANCEL:
        // Both buttons ask the same question, and the second argument names the screen each
        // belongs to. Nobody leaves yet: this only opens the popup, whose closing is reported to
        // OnPopup.
        menu->OpenPopup(HUB_POPUP_CHOICE, value == HUB_BUTTON_QUIT_PLAYER ? HUB_QUIT : HUB_PROFILE,
                        "Are you sure you want to quit?", sender);
        break;
    case HUB_BUTTON_QUIT_CAMPAIGN:
        menu->OpenPopup(HUB_POPUP_CHOICE, HUB_QUIT, "Are you sure you want to return to the main menu?",
                        sender);
        break;
    case HUB_BUTTON_QUIT_GAME:
        menu->OpenPopup(HUB_POPUP_CHOICE, HUB_QUIT, "Are you sure you want to exit QuarnTessel?", sender);
        break;
    case HUB_BUTTON_SETTINGS:
        menu->ShowSettingsScreen();
        break;
    case HUB_BUTTON_COMPUTER_ROW:
        // The row itself is passed on, since the button code is shared by the rows and does not
        // tell which was chosen.
        menu->OnComputerRowChosen(*sender);
        break;
    case HUB_BUTTON_PLAYER_ROW:
        menu->OnPlayerRowChosen(*sender);
        break;
    case HUB_BUTTON_NEW_PROFILE:
        menu->OnNewProfileButton();
        break;
    default:
        break;
    }
    return false;
}

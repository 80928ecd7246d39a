/*
 * Builds the controls of the hub's inventory, shop, property and ship building screens and routes
 * their events. The constructor lays the screens out first and then listens for each item screen
 * being shown; OnScreenShown answers by setting m_ItemMode, rebuilding the inventory list where it
 * is needed and moving the shared controls. Buttons carry an action number that OnAction turns
 * into a change of screen or a call to the method that does the work. Screens, buttons and the
 * ship builder hold a pointer to this object for their callbacks, so it must stay at its address
 * while they can still send events.
 */
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Campaign/Campaign.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubFilterDialog.h"
#include "Menu/CampaignMenu/HubMoneyDisplay.h"
#include "Menu/CampaignMenu/HullPreview.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x800, "Source/Menu/CampaignMenu/HubItemScreens"};

constexpr float kWidth = CPlayerCampaignMenu::kWidth;
// The origin is the middle of the screen and y grows upwards, so kTop is the upper border and
// -kTop the lower one.
constexpr float kTop = CPlayerCampaignMenu::kHeight / 2.0f;
constexpr float kEdge = 0.25f;
constexpr float kSmallButton = 2.0f;
constexpr float kBigButton = 3.4f;
constexpr float kListWidth = kWidth - 1.0f;
// The middle of the list: at a height of 9 it reaches from 2.75 down to -6.25, with the column
// captions just above.
constexpr float kListY = -1.75f;
constexpr float kListHeight = 9.0f;
constexpr float kMoneyRowLabel = 0.7f;
// The property groups' view, between the money rows and the name.
constexpr float kPropertyViewTop = 4.75f;
// Hung by its upper side, the view reaches from 4.75 down to -5.75.
constexpr float kPropertyViewHeight = 10.5f;
constexpr float kPropertyScrollStep = 1.2f;
constexpr float kTestTitleScale = 1.25f;
constexpr float kTestAreaHeight = 12.0f;

// The trade screens get the money display and fresh row overlays here; the rest of their entry is trade's.
constexpr EHubScreen kItemScreens[] = {HUB_INVENTORY, HUB_ITEM_PROPERTY, HUB_SHOP,
                                       HUB_SHOP_BUY,  HUB_SHOP_SELL,     HUB_BUILD,
                                       HUB_TRADE,     HUB_TRADE_MONEY,   HUB_TRADE_CHOOSE};
} // namespace

// The menu must already have its screens and money display, as both are used at once. The handlers
// are added last because OnScreenShown relies on controls made by the Build methods, m_Builder
// among them.
CHubItemScreens::CHubItemScreens(CPlayerCampaignMenu& menu, CCampaignMenu& hub, CCampaign& campaign,
                                 const CMenuPageBuilder& builder)
    : m_Menu(menu), m_Hub(hub), m_Campaign(campaign), m_PageBuilder(builder)
{
    m_MoneyContainer = m_Menu.GetMoneyDisplay().GetContainer();
    BuildInventoryScreen(builder);
    BuildShopScreens(builder);
    BuildPropertyScreen(builder);
    BuildBuildScreen(builder);
    BuildFilterControls(builder);
    for (const EHubScreen screen : kItemScreens)
    {
        m_Menu.GetScreen(screen)->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
    }
}

CHubItemScreens::~CHubItemScreens() = default;

// The button's user integer is taken by the action number, which OnAction reads back, so it cannot
// hold anything else. The same button is returned, which lets a call wrap the one that creates it.
Corvath::IFrame* CHubItemScreens::AddAction(Corvath::IFrame* const button, const int32_t action)
{
    button->SetUserInt(action);
    button->AddHandler(Corvath::kButtonCode, 0, OnAction, this);
    return button;
}

// Puts the button in the upper right corner. A screen has one user pointer, so a second call for
// the same screen would replace the button that the secondary press reaches.
Corvath::IFrame* CHubItemScreens::AddBack(const CMenuPageBuilder& builder, const EHubScreen screen,
                                          const int32_t action)
{
    Corvath::IFrame* const back = builder.AddPictureButton(
        m_Menu.GetScreen(screen), "", {"Data/Menus/button_cancel.png", "", "", "", ""}, kWidth / 2.0f - kEdge,
        kTop - kEdge, kSmallButton, kSmallButton, Corvath::ANCHOR_NORTH_EAST);
    // A release of the secondary pointer button anywhere on the screen presses it.
    m_Menu.GetScreen(screen)->SetUserPointer(back);
    return AddAction(back, action);
}

void CHubItemScreens::AddListHeader(const CMenuPageBuilder& builder, Corvath::IFrame* const screen) const
{
    const float y = kListY + kListHeight / 2.0f + 0.5f;
    const float left = -kListWidth / 2.0f;
    const float right = kListWidth / 2.0f;
    builder.AddText(screen, MenuColours::kNormal, "Type", left, y, 4.75f, 1.0f, Corvath::ANCHOR_WEST);
    builder.AddText(screen, MenuColours::kNormal, "Item", left + 4.75f, y, kListWidth - 4.75f - 5.5f, 1.0f,
                    Corvath::ANCHOR_WEST);
    builder.AddText(screen, MenuColours::kNormal, "Cost", right - 2.75f, y, 2.75f, 1.0f,
                    Corvath::ANCHOR_EAST);
    builder.AddText(screen, MenuColours::kNormal, "Size", right, y, 2.75f, 1.0f, Corvath::ANCHOR_EAST);
}

void CHubItemScreens::BuildInventoryScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_INVENTORY);
    builder.AddHeader(screen, "Data/Menus/Inventory.png");
    m_InventoryBack = AddBack(builder, HUB_INVENTORY, ACTION_SHOW_MAIN);
    m_ItemCount = builder.AddText(screen, MenuColours::kNormal, "", kWidth / 2.0f - kEdge, -kTop + kEdge,
                                  10.0f, 1.0f, Corvath::ANCHOR_SOUTH_EAST);
    AddListHeader(builder, screen);
    // The shop's selling screen and the trade choice have this list rebuilt for them too, in
    // OnScreenShown.
    m_InventoryList = builder.AddListBox(screen, 0.0f, kListY, kListWidth, kListHeight);
}

void CHubItemScreens::BuildShopScreens(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const shop = m_Menu.GetScreen(HUB_SHOP);
    builder.AddHeader(shop, "Data/Menus/Shop.png");
    m_ShopBack = AddBack(builder, HUB_SHOP, ACTION_SHOP_BACK);
    // The picture is a child of the button and so sits in its middle, while the caption belongs to
    // the screen and is placed by hand: -3.0 - 1.7 - 1.0 puts it at -5.7.
    const auto addBig = [&](const char* caption, const char* image, const float x, const int32_t action)
    {
        Corvath::IFrame* const button = builder.AddButton(shop, "", x, -3.0f, kBigButton, kBigButton);
        builder.AddImage(button, image, 0.0f, 0.0f, kBigButton, kBigButton, Corvath::ANCHOR_CENTRE);
        builder.AddText(shop, MenuColours::kNormal, caption, x, -3.0f - kBigButton / 2.0f - 1.0f, 10.0f,
                        2.0f);
        return AddAction(button, action);
    };
    m_BuyButton = addBig("Buy", "Data/Menus/button_buy.png", -kWidth / 5.0f, ACTION_SHOW_BUY);
    m_SellButton = addBig("Sell", "Data/Menus/button_sell.png", kWidth / 5.0f, ACTION_SHOW_SELL);

    const std::array<std::pair<EHubScreen, const char*>, 2> lists{{
        {HUB_SHOP_BUY, "Data/Menus/Buy.png"},
        {HUB_SHOP_SELL, "Data/Menus/Sell.png"},
    }};
    // Both list screens get a header, a back button and captions, but a list box of their own is
    // made just for buying.
    for (const auto& [kind, header] : lists)
    {
        Corvath::CScreen* const screen = m_Menu.GetScreen(kind);
        builder.AddHeader(screen, header);
        Corvath::IFrame* const back = AddBack(builder, kind, ACTION_SHOW_SHOP);
        (kind == HUB_SHOP_BUY ? m_BuyBack : m_SellBack) = back;
        AddListHeader(builder, screen);
    }
    m_ShopList = builder.AddListBox(m_Menu.GetScreen(HUB_SHOP_BUY), 0.0f, kListY, kListWidth, kListHeight);
}

void CHubItemScreens::BuildPropertyScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_ITEM_PROPERTY);
    // ApplyVerdict picks a picture by the mode's number, so this order is tied to EPropertyMode.
    // Until the first verdict, picture 0 is the one left visible.
    constexpr std::array<const char*, 4> kModeImages{"Data/Menus/Item.png", "Data/Menus/Buy.png",
                                                     "Data/Menus/Sell.png", "Data/Menus/Trade.png"};
    for (size_t mode = 0; mode < kModeImages.size(); ++mode)
    {
        m_ModeImages[mode] = builder.AddHeader(screen, kModeImages[mode]);
        m_ModeImages[mode]->SetVisible(mode == 0);
    }
    // The arrows are placed by their middle and the corner buttons by their upper edge; half a
    // button's height makes up the difference, so the tops are level.
    const float arrowY = kTop - kEdge - kSmallButton / 2.0f;
    m_Previous =
        AddAction(builder.AddPictureButton(screen, "", {"Data/Menus/button_previous.png", "", "", "", ""},
                                           -3.2f, arrowY, kSmallButton, kSmallButton, Corvath::ANCHOR_CENTRE),
                  ACTION_PREVIOUS);
    m_Next =
        AddAction(builder.AddPictureButton(screen, "", {"Data/Menus/button_next.png", "", "", "", ""}, 3.2f,
                                           arrowY, kSmallButton, kSmallButton, Corvath::ANCHOR_CENTRE),
                  ACTION_NEXT);
    m_PropertyBack = AddBack(builder, HUB_ITEM_PROPERTY, ACTION_PROPERTY_BACK);
    // Stands to the left of the back button with one kEdge between them: the two edges and the
    // button's width are taken off the right border.
    m_ActionButton =
        AddAction(builder.AddPictureButton(screen, "", {"Data/Menus/button_ok.png", "", "", "", ""},
                                           kWidth / 2.0f - 2.0f * kEdge - kSmallButton, kTop - kEdge,
                                           kSmallButton, kSmallButton, Corvath::ANCHOR_NORTH_EAST),
                  ACTION_CONFIRM);
    BuildMoneyRows(builder, screen);
    const float bottom = -kTop + kEdge;
    const float left = -kWidth / 2.0f + 1.0f;
    // Backdrop and icon take the same square, and FillPropertyHeader gives both their textures
    // later.
    m_HeaderBackdrop = builder.AddIcon(screen, left, bottom + 1.0f, kSmallButton, kSmallButton);
    m_HeaderIcon = builder.AddIcon(screen, left, bottom + 1.0f, kSmallButton, kSmallButton);
    constexpr std::array<const char*, 3> kOverlays{"Data/Menus/Icons/overlay_equip_hover.png",
                                                   "Data/Menus/Icons/overlay_new_hover.png",
                                                   "Data/Menus/Icons/overlay_trade_hover.png"};
    for (size_t overlay = 0; overlay < kOverlays.size(); ++overlay)
    {
        // Overlay 1, which marks an unused component, stands one button's width to the right. The
        // other two lie on the icon's square, whose middle at bottom + 1.0 matches a lower edge at
        // bottom.
        const float x = left + (overlay == 1 ? kSmallButton : 0.0f);
        m_HeaderOverlays[overlay] = builder.AddImage(screen, kOverlays[overlay], x, bottom, kSmallButton,
                                                     kSmallButton, Corvath::ANCHOR_SOUTH_WEST);
    }
    m_Name = builder.AddText(screen, MenuColours::kNormal, "", 0.0f, bottom + 0.5f, 10.0f, 1.0f);
    m_Have = builder.AddText(screen, MenuColours::kNormal, "", kWidth / 2.0f - kEdge, bottom, 5.0f, 1.0f,
                             Corvath::ANCHOR_SOUTH_EAST);
    Corvath::IFrame* const view = m_Menu.GetInterface().GetFactory()->CreateScrollBox(
        &m_Hub.GetSkin().ListBox().m_ScrollBox, screen, 0.0f, kPropertyViewTop, kListWidth,
        kPropertyViewHeight);
    // The factory hands back a plain frame, so the type code is checked before the cast. Without a
    // scroll box m_Groups is not set, which is why other methods test it for null.
    if (view != nullptr && view->GetType() == Corvath::kScrollBoxCode)
    {
        m_Groups = static_cast<Corvath::CScrollBox*>(view);
        m_Groups->SetAnchor(Corvath::ANCHOR_NORTH);
        // The groups are as wide as the view beside its bar; only long lists scroll, and only up and down.
        m_Groups->SetBottomBarMode(Corvath::CScrollBox::kBarAlwaysHidden);
        m_Groups->SetRightBarStep(kPropertyScrollStep);
    }
}

void CHubItemScreens::BuildMoneyRows(const CMenuPageBuilder& builder, Corvath::IFrame* const screen)
{
    // The sign stands left of the money's millions, each digit under the money's own.
    const float step = CHubMoneyDisplay::kDigitWidth;
    // Label 0 falls one digit's width left of the money's first digit, so label 1 lands exactly
    // under that digit and label 7 under the seventh.
    const float left = kMoneyX + CHubMoneyDisplay::kWidth / 2.0f + CHubMoneyDisplay::kFirstDigitX - step;
    for (size_t label = 0; label < m_ChangeRow.size(); ++label)
    {
        const float x = left + step * static_cast<float>(label);
        m_ChangeRow[label] =
            builder.AddText(screen, MenuColours::kNormal, "", x, kTop - 1.75f, kMoneyRowLabel, 1.0f);
        m_ResultRow[label] =
            builder.AddText(screen, MenuColours::kNormal, "", x, kTop - 2.75f, kMoneyRowLabel, 1.0f);
    }
    // Lies at the height of the result row and covers its place, so the two must not show
    // together; ApplyVerdict sees to that.
    m_Message = builder.AddText(screen, MenuColours::kActive, "", -kWidth / 2.0f + 1.0f, kTop - 2.75f,
                                kMoneyRowLabel * 8.0f, 1.0f, Corvath::ANCHOR_WEST);
}

void CHubItemScreens::BuildBuildScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_BUILD);
    builder.AddHeader(screen, "Data/Menus/Equip.png");
    m_Builder = CShipBuilder::Create(nullptr, screen, kWidth, CPlayerCampaignMenu::kHeight, m_Hub.GetSkin(),
                                     m_Hub.GetServices().m_Load);
    // The builder passes the socket and component on, and the answer of AskHostToFit goes back to
    // it as the callback's result.
    m_Builder->SetFitElsewhere([this](int32_t socket, CComponent* component)
                               { return AskHostToFit(socket, component); });
    constexpr std::array<std::pair<const char*, int32_t>, 3> kButtons{{
        {"Data/Menus/button_cancel.png", ACTION_SHOW_MAIN},
        {"Data/Menus/button_autoequip.png", ACTION_AUTO_EQUIP},
        {"Data/Menus/button_clear.png", ACTION_CLEAR_SHIP},
    }};
    for (size_t button = 0; button < kButtons.size(); ++button)
    {
        // Counts from the right border inwards: cancel is outermost, then automatic equipping,
        // then clearing, each 2.0 further left.
        const float x = kWidth / 2.0f - kEdge - kSmallButton * static_cast<float>(button);
        m_BuildButtons[button] = AddAction(
            builder.AddPictureButton(m_Builder, "", {kButtons[button].first, "", "", "", ""}, x, kTop - kEdge,
                                     kSmallButton, kSmallButton, Corvath::ANCHOR_NORTH_EAST),
            kButtons[button].second);
    }
    // Button 0 is cancel, so reordering kButtons would change what a secondary press does on this
    // screen.
    screen->SetUserPointer(m_BuildButtons[0]);
    // OnBuilder is registered code by code, and code 4 gets no handler here. A new builder event
    // has to be added to this list to arrive.
    for (const uint32_t code : {0u, 1u, 2u, 3u, 5u, 6u, 7u})
    {
        m_Builder->AddHandler(CShipBuilder::kEventCode, code, OnBuilder, this);
    }
    BuildTestScreen(builder);
}

void CHubItemScreens::BuildTestScreen(const CMenuPageBuilder& builder)
{
    // Nothing in the hub leads here yet: the screen waits for a test flight of the ship.
    Corvath::CScreen* const screen = m_Menu.GetScreen(HUB_BUILD_TEST);
    m_TestTitle = builder.AddText(screen, MenuColours::kNormal, "Test", 0.0f,
                                  kTop - kEdge - kSmallButton / 2.0f, kWidth / 2.0f, kSmallButton);
    m_TestTitle->SetTextScale(kTestTitleScale);
    m_TestBack = AddAction(builder.AddButton(screen, "<", kWidth / 2.0f - kEdge - kSmallButton / 2.0f,
                                             kTop - kEdge - kSmallButton / 2.0f, kSmallButton, kSmallButton),
                           ACTION_SHOW_BUILD);
    screen->SetUserPointer(m_TestBack);
    // The factory call takes no anchor, so it is set afterwards; the area then stands on the lower
    // margin and grows upwards.
    m_TestArea = m_Menu.GetInterface().GetFactory()->CreateContainer(screen, 0.0f, -kTop + kEdge, kListWidth,
                                                                     kTestAreaHeight);
    m_TestArea->SetAnchor(Corvath::ANCHOR_SOUTH);
}

// Gives null when the menu has no player or one of another type, so callers have to check the
// result.
CPlayer* CHubItemScreens::Player() const
{
    return dynamic_cast<CPlayer*>(m_Menu.GetPlayer());
}

// If several screens were visible, the one with the lowest number would win; with none visible the
// answer is the main screen.
EHubScreen CHubItemScreens::VisibleScreen() const
{
    for (size_t screen = 0; screen < kHubScreenCount; ++screen)
    {
        if (m_Menu.IsScreenVisible(static_cast<EHubScreen>(screen)))
        {
            return static_cast<EHubScreen>(screen);
        }
    }
    return HUB_MAIN;
}

// The sound service is optional: without it the call does nothing.
void CHubItemScreens::PlaySound(const uint32_t id) const
{
    if (m_Hub.GetServices().m_PlaySound)
    {
        m_Hub.GetServices().m_PlaySound(id);
    }
}

// Loads a picture on first use and keeps it in m_Textures, which holds the reference behind the
// plain pointer returned. A name such as "Icons/a.png" is loaded from "Data/Menus/Icons/a.png",
// while one starting with "Data/" is used as it is. A load that gave nothing leaves an empty
// entry, so the next call tries again.
Corvath::ITexture* CHubItemScreens::Texture(const std::string& name) const
{
    if (name.empty())
    {
        return nullptr;
    }
    Corvath::CountedPtr<Corvath::ITexture>& texture = m_Textures[name];
    if (!texture && m_Hub.GetServices().m_Load)
    {
        texture = m_Hub.GetServices().m_Load(name.starts_with("Data/") ? name : "Data/Menus/" + name);
    }
    return texture.Get();
}

// m_ItemMode is changed only by the screens with rows or trade slots. The property screen falls to
// the default, so the mode of the list it was opened from is still in force on the way back.
void CHubItemScreens::OnScreenShown(const EHubScreen screen)
{
    switch (screen)
    {
    case HUB_INVENTORY:
        m_ItemMode = HUB_INVENTORY;
        // The flag asks for buttons in the rows: the inventory goes without them, selling and
        // choosing for a trade have them.
        RebuildInventoryList(false);
        break;
    case HUB_SHOP_BUY:
        m_ItemMode = HUB_SHOP_BUY;
        break;
    case HUB_SHOP_SELL:
        m_ItemMode = HUB_SHOP_SELL;
        RebuildInventoryList(true);
        break;
    case HUB_BUILD:
        m_Builder->RefreshSocketButtons();
        break;
    case HUB_TRADE:
        m_ItemMode = HUB_TRADE;
        break;
    case HUB_TRADE_CHOOSE:
        // The rows' "-" buttons choose the slot's component.
        m_ItemMode = HUB_TRADE;
        RebuildInventoryList(true);
        break;
    default:
        break;
    }
    // Runs after the switch and also for screens without a case of their own, such as HUB_SHOP.
    MoveSharedControls(screen);
}

// One handler serves all item screens, so the sender is compared with each to find which was
// shown. The slot counts from 0 and is logged from 1.
bool CHubItemScreens::OnShown(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const screens = static_cast<CHubItemScreens*>(user);
    for (const EHubScreen screen : kItemScreens)
    {
        if (sender == screens->m_Menu.GetScreen(screen))
        {
            Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                               "Slot %d shows the %s", screens->m_Menu.GetSlot() + 1,
                               sender->GetName().c_str());
            screens->OnScreenShown(screen);
        }
    }
    return false;
}

// As a static callback it gets the object through the user pointer that AddAction registered. An
// unknown action number is ignored.
bool CHubItemScreens::OnAction(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const screens = static_cast<CHubItemScreens*>(user);
    switch (sender->GetUserInt())
    {
    case ACTION_SHOW_MAIN:
        // When CloseFilterFirst returns true, the press is used up by the filter and the screen
        // stays; a further press is needed to leave.
        if (!screens->CloseFilterFirst())
        {
            screens->m_Menu.ShowScreen(HUB_MAIN);
        }
        break;
    case ACTION_SHOW_SHOP:
        if (!screens->CloseFilterFirst())
        {
            screens->m_Menu.ShowScreen(HUB_SHOP);
        }
        break;
    case ACTION_SHOW_BUY:
        screens->m_Menu.ShowScreen(HUB_SHOP_BUY);
        break;
    case ACTION_SHOW_SELL:
        screens->m_Menu.ShowScreen(HUB_SHOP_SELL);
        break;
    case ACTION_SHOW_BUILD:
        screens->m_Menu.ShowScreen(HUB_BUILD);
        break;
    case ACTION_SHOP_BACK:
        screens->OnShopBack();
        break;
    case ACTION_PROPERTY_BACK:
        // The choice is dropped on leaving, and m_PropertyMode still tells which list the player
        // came from.
        screens->m_Chosen = nullptr;
        screens->m_Menu.ShowScreen(screens->ListScreenOf(screens->m_PropertyMode));
        break;
    case ACTION_CONFIRM:
        screens->OnConfirmItemAction();
        screens->PlaySound(kSoundRowAction);
        break;
    case ACTION_PREVIOUS:
    case ACTION_NEXT:
        // Both arrows share this case, and the sender's action number gives the direction: 1 for
        // next, -1 for previous.
        screens->StepProperties(sender->GetUserInt() == ACTION_NEXT ? 1 : -1);
        break;
    case ACTION_AUTO_EQUIP:
        screens->OnAutoEquip();
        break;
    case ACTION_CLEAR_SHIP:
        screens->OnClearShip();
        break;
    case ACTION_FILTER:
        screens->OpenFilter(*sender);
        break;
    default:
        break;
    }
    return false;
}

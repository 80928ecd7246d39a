/*
 * Fills the inventory list and the shop list with rows and keeps the rows' look up to date. A
 * rebuild deletes the list's elements and its SItemRow records together, passes each component
 * through the filter, and lets AddRow make the controls; RefreshRowOverlays then decides which
 * overlays show. Rows hold plain pointers to components, so events on a row go through LiveRowOf,
 * which refuses an inventory row whose component is gone. The inventory list and the item count
 * exist once and are moved to the screen being shown by MoveSharedControls, which has to run when
 * the screen changes.
 */
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Campaign/Campaign.h"
#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/HubShopRules.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"

#include <algorithm>

namespace
{
// Icons are squares as high as a row.
constexpr float kSide = CHubItemScreens::kRowHeight;

// A list without a scroll box counts as standing at 0, and RestoreScroll leaves such a list alone.
float ScrollOf(const Corvath::CListBox& list)
{
    return list.GetScrollBox() != nullptr ? list.GetScrollBox()->GetScrollPosition() : 0.0f;
}

// Back to where the list was before it was made again, as far as the new rows reach.
void RestoreScroll(const Corvath::CListBox& list, const float position)
{
    if (list.GetScrollBox() != nullptr)
    {
        list.GetScrollBox()->ScrollTo(position);
    }
}
} // namespace

void CHubItemScreens::ScrollListsToStart()
{
    for (const Corvath::CListBox* const list : {m_InventoryList, m_ShopList})
    {
        if (list != nullptr)
        {
            RestoreScroll(*list, 0.0f);
        }
    }
    ScrollPropertiesToTop();
}

void CHubItemScreens::SetMoneyDigits(const uint32_t amount)
{
    m_Menu.SetMoneyDisplay(amount);
}

void CHubItemScreens::RefreshEconomy()
{
    CPlayer* const player = Player();
    // A player counts only with both a campaign record and a profile; if one is missing,
    // everything below treats the player as gone.
    const bool playing =
        player != nullptr && player->GetCampaignRecord() != nullptr && m_Menu.GetProfile() != nullptr;
    if (playing)
    {
        ClampMoney();
    }
    else
    {
        // Nothing of a player who left may be acted on.
        m_Chosen = nullptr;
        m_LastBought = nullptr;
        m_BoughtSinceEntry = false;
    }
    // The builder is told only when the player really changes, so a mere refresh does not set the
    // same player again.
    if (m_Builder->GetPlayer() != (playing ? player : nullptr))
    {
        m_Builder->SetPlayer(playing ? player : nullptr);
    }
    // Without a player the lists empty, so that no row keeps a component of the one who left.
    RebuildInventoryList(false);
    RebuildShopList();
}

// Only asks whether some socket could take the component by kind and size; whether the socket is
// occupied does not matter. The result chooses the name's colour and installs nothing.
bool CHubItemScreens::FitsCurrentHull(const CComponent& component) const
{
    // A hull replaces the ship's hull and needs no socket.
    if (component.GetKind() == kComponentHull)
    {
        return true;
    }
    const CPlayer* const player = Player();
    const CPlayerShip* const ship = player != nullptr ? player->GetShip() : nullptr;
    const CHullComponent* const hull = ship != nullptr ? ship->GetHull() : nullptr;
    // Without a hull no socket takes anything.
    for (int32_t socket = 0; hull != nullptr && socket < hull->GetSocketCount(); ++socket)
    {
        // An equal size fits: a component of size 2 goes into a socket of size 2 or 3, but not 1.
        // Kind and size must match in the same socket.
        if ((hull->GetSocketType(socket) & component.GetKind()) != 0 &&
            hull->GetSocketSize(socket) >= component.GetDesc().m_Size)
        {
            return true;
        }
    }
    return false;
}

// Makes one row with its button, icons and texts, and attaches the handlers. The caller must store
// the returned record in the matching rows vector, or LiveRowOf will not find the element.
CHubItemScreens::SItemRow CHubItemScreens::AddRow(Corvath::CListBox& list, CComponent& component,
                                                  const bool button, const std::string& buttonCaption,
                                                  const uint32_t price)
{
    const float width = list.GetClientFrame()->GetWidth() - 1.0f;
    Corvath::SListElementDesc desc;
    desc.m_Textures = m_Hub.GetSkin().Button().m_Textures;
    SItemRow row;
    row.m_Component = &component;
    row.m_Element = static_cast<Corvath::CListElement*>(
        m_Menu.GetInterface().GetFactory()->CreateListElement(&desc, &list, width, kRowHeight));
    // The record returned here has a component but no controls, which is why RefreshRowOverlays
    // checks for null.
    if (row.m_Element == nullptr)
    {
        return row;
    }
    Corvath::CListElement& element = *row.m_Element;
    // The element and its button both carry the component, as OnElement and OnRowButton each read
    // it from their own sender.
    element.SetUserPointer(&component);
    element.AddHandler(Corvath::kListElementCode, 0, OnElement, this);
    const float left = -width / 2.0f;
    const float right = width / 2.0f;
    row.m_Button = m_PageBuilder.AddButton(&element, "", left + 0.5f, 0.0f, 1.0f, 1.0f);
    SetButtonCaptions(*row.m_Button, MenuColours::kNormal + buttonCaption,
                      MenuColours::kHighlighted + buttonCaption);
    row.m_Button->SetUserPointer(&component);
    // The button is made in either case and only hidden, so the row's layout stays the same.
    row.m_Button->SetVisible(button);
    // A row makes what it holds blind to the pointer; its button must take the pointer's clicks.
    row.m_Button->SetHitTestable(1);
    row.m_Button->AddHandler(Corvath::kButtonCode, 0, OnRowButton, this);
    const float iconX = left + 1.0f;
    m_PageBuilder.AddIcon(&element, iconX, 0.0f, kSide, kSide)
        ->SetTexture(Texture(BuilderBackdrop(component)));
    row.m_Icon = m_PageBuilder.AddIcon(&element, iconX, 0.0f, kSide, kSide);
    // The installed and trade overlays share the kind icon's place and lie on it; the new overlay
    // gets the place to its right.
    row.m_Installed = m_PageBuilder.AddIcon(&element, iconX, 0.0f, kSide, kSide);
    row.m_Trade = m_PageBuilder.AddIcon(&element, iconX, 0.0f, kSide, kSide);
    row.m_New = m_PageBuilder.AddIcon(&element, iconX + kSide, 0.0f, kSide, kSide);
    element.AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnRowPointer, this);
    element.AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnRowPointer, this);
    element.AddHandler(Corvath::kFocusCode, Corvath::FOCUS_GAINED, OnRowFocus, this);
    element.AddHandler(Corvath::kFocusCode, Corvath::FOCUS_LOST, OnRowFocus, this);
    m_PageBuilder.AddText(&element, MenuColours::kNormal, component.GetSizeLetter(), right, 0.0f, 2.75f,
                          kSide, Corvath::ANCHOR_EAST);
    row.m_Price = m_PageBuilder.AddText(&element, MenuColours::kNormal, FormatPrice(price), right - 2.75f,
                                        0.0f, 2.75f, kSide, Corvath::ANCHOR_EAST);
    const char* const colour = FitsCurrentHull(component) ? MenuColours::kNormal : MenuColours::kDisabled;
    const std::string& name = component.GetDesc().m_Name;
    // The name fills what the other parts leave: 4.75 at the left and 2 * 2.75 = 5.5 for price and
    // size at the right. In a row 20 wide it runs from -5.25 for 9.75 units to 4.5, where the
    // price column begins.
    row.m_Name = m_PageBuilder.AddText(&element, colour, name, left + 4.75f, 0.0f, width - 4.75f - 5.5f,
                                       kSide, Corvath::ANCHOR_WEST);
    element.SetItemText(name);
    // Needs all four icons, so it comes after the last of them is made.
    SetRowPictures(row, false);
    TintNewControl(element);
    return row;
}

// Changes pictures only, for hidden overlays too, so an overlay shown later already has the right
// form. Hovered gives "Icons/overlay_equip_hover.png", otherwise "Icons/overlay_equip.png".
void CHubItemScreens::SetRowPictures(const SItemRow& row, const bool hovered)
{
    const std::string form = hovered ? "_hover.png" : ".png";
    row.m_Icon->SetTexture(Texture(BuilderKindIcon(*row.m_Component, hovered)));
    row.m_Installed->SetTexture(Texture("Icons/overlay_equip" + form));
    row.m_Trade->SetTexture(Texture("Icons/overlay_trade" + form));
    row.m_New->SetTexture(Texture("Icons/overlay_new" + form));
}

// Finds the row that belongs to an element, or null for any other control. The pointer leads into
// the rows vector and is good only until that list is made again.
const CHubItemScreens::SItemRow* CHubItemScreens::LiveRowOf(const Corvath::IFrame& element) const
{
    for (const std::vector<SItemRow>* const rows : {&m_InventoryRows, &m_ShopRows})
    {
        for (const SItemRow& row : *rows)
        {
            if (row.m_Element == &element)
            {
                // Shop rows show the campaign's own definitions and pass at once. An inventory
                // component may have been sold since the list was made, so it must still be held
                // before anyone reads it.
                return rows == &m_ShopRows || IsHeld(row.m_Component) ? &row : nullptr;
            }
        }
    }
    return nullptr;
}

void CHubItemScreens::HoverRow(const Corvath::IFrame& element, const bool hovered)
{
    if (const SItemRow* const row = LiveRowOf(element))
    {
        SetRowPictures(*row, hovered);
        // The pictures follow the pointer alone, but the name stays white while the row has the
        // focus.
        ShowRowName(*row, hovered || element.IsFocused());
    }
}

void CHubItemScreens::ShowRowName(const SItemRow& row, const bool highlighted) const
{
    // Highlighting wins over the fit, so a grey name turns white too and gets its grey back
    // afterwards.
    const char* const colour = highlighted                         ? MenuColours::kHighlighted
                               : FitsCurrentHull(*row.m_Component) ? MenuColours::kNormal
                                                                   : MenuColours::kDisabled;
    row.m_Name->SetString(colour + row.m_Component->GetDesc().m_Name);
}

void CHubItemScreens::RebuildInventoryList(const bool rowButtons)
{
    m_RowButtons = rowButtons;
    // Read before the items are deleted, because the position belongs to the old rows.
    const float scrolled = ScrollOf(*m_InventoryList);
    m_InventoryList->DeleteAllItems();
    // Cleared together with the elements, so that no record points at a deleted control.
    m_InventoryRows.clear();
    CPlayer* const player = Player();
    const int32_t count = player != nullptr ? player->GetInventoryCount() : 0;
    const float fraction = m_Campaign.GetShop().m_SellFraction;
    for (int32_t index = 0; index < count; ++index)
    {
        CComponent* const component = player->GetInventoryComponent(index);
        if (component == nullptr)
        {
            continue;
        }
        if (m_Filter.IsFilteredOut(*component))
        {
            // Only set here and never cleared; OnFilterChanged clears it before it rebuilds.
            m_FilterApplied = true;
            continue;
        }
        m_InventoryRows.push_back(
            AddRow(*m_InventoryList, *component, rowButtons, "-", component->GetSellPrice(fraction)));
    }
    // The new rows must be laid out before the old position can be restored on them.
    m_InventoryList->LayoutItems();
    RestoreScroll(*m_InventoryList, scrolled);
    RefreshRowOverlays();
    // Counts the whole inventory, rows hidden by the filter included, since those take up room
    // too. A negative count is raised to 0 first, as the cast would turn -1 into 4294967295.
    m_ItemCount->SetString(
        ItemCountText(static_cast<uint32_t>(std::max(count, 0)), m_Campaign.GetShop().m_InventorySize));
}

// Lists the campaign's component definitions instead of the player's goods, at full cost and with
// "+" buttons on every screen.
void CHubItemScreens::RebuildShopList()
{
    const float scrolled = ScrollOf(*m_ShopList);
    m_ShopList->DeleteAllItems();
    m_ShopRows.clear();
    for (const std::unique_ptr<CComponent>& definition : m_Campaign.GetComponents())
    {
        // Definitions not marked as available are left out without touching m_FilterApplied, since
        // the filter did not hide them.
        if (definition == nullptr || !definition->GetDesc().m_Available)
        {
            continue;
        }
        if (m_Filter.IsFilteredOut(*definition))
        {
            m_FilterApplied = true;
            continue;
        }
        m_ShopRows.push_back(AddRow(*m_ShopList, *definition, true, "+", definition->GetCost()));
    }
    m_ShopList->LayoutItems();
    RestoreScroll(*m_ShopList, scrolled);
    RefreshRowOverlays();
}

bool CHubItemScreens::IsHeld(const CComponent* const component) const
{
    const CPlayer* const player = Player();
    return component != nullptr && player != nullptr && player->FindInventoryComponent(component) >= 0;
}

void CHubItemScreens::RefreshRowOverlays()
{
    for (const SItemRow& row : m_InventoryRows)
    {
        // The inventory may have changed since the list was made; a row of a component gone is left alone.
        if (row.m_Element != nullptr && IsHeld(row.m_Component))
        {
            row.m_Installed->SetVisible(row.m_Component->IsInstalled());
            row.m_Trade->SetVisible(row.m_Component->IsMarkedForTrade());
            // A component counts as new until it has been used.
            row.m_New->SetVisible(!row.m_Component->IsUsed());
        }
    }
    // The shop offers definitions, which are neither installed, offered nor new to anyone.
    for (const SItemRow& row : m_ShopRows)
    {
        for (Corvath::IFrame* const overlay : {row.m_Installed, row.m_Trade, row.m_New})
        {
            // Null when the row's element could not be made.
            if (overlay != nullptr)
            {
                overlay->SetVisible(false);
            }
        }
    }
}

// The screens share one money display, one item count and one inventory list, and a control can
// hang on one screen at a time.
void CHubItemScreens::MoveSharedControls(const EHubScreen screen)
{
    Corvath::CScreen* const shown = m_Menu.GetScreen(screen);
    if (screen != HUB_BUILD)
    {
        // The top left corner of every item screen.
        m_Menu.GetMoneyDisplay().MoveTo(*shown, kMoneyX, kMoneyY);
    }
    const bool counted = screen == HUB_INVENTORY || screen == HUB_SHOP_BUY || screen == HUB_SHOP_SELL;
    // A control already on this screen is left where it is, so it is not detached and added again.
    if (counted && m_ItemCount->GetParent() != shown)
    {
        m_ItemCount->RemoveFromParent();
        shown->AddChild(m_ItemCount);
    }
    // Not the same set as above: buying shows the count without the inventory, and choosing for a
    // trade shows the inventory without the count.
    const bool listed = screen == HUB_INVENTORY || screen == HUB_SHOP_SELL || screen == HUB_TRADE_CHOOSE;
    if (listed && m_InventoryList->GetParent() != shown)
    {
        m_InventoryList->RemoveFromParent();
        shown->AddChild(m_InventoryList);
    }
    // Goods may have been installed or offered for trade on the previous screen.
    RefreshRowOverlays();
}

bool CHubItemScreens::OnRowButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const screens = static_cast<CHubItemScreens*>(user);
    // The component is read from the sender before the call, because a sale rebuilds the list and
    // deletes the button. The row sound plays only when OnItemChosen returns false.
    if (!screens->OnItemChosen(static_cast<CComponent*>(sender->GetUserPointer())))
    {
        screens->PlaySound(kSoundRowAction);
    }
    // The row is gone after a sale; nothing below may look at it.
    return true;
}

bool CHubItemScreens::OnRowPointer(Corvath::IFrame* const sender, const Corvath::SEvent event, void*,
                                   void* const user)
{
    static_cast<CHubItemScreens*>(user)->HoverRow(*sender, event.m_SubCode == Corvath::POINTER_ENTERED);
    return false;
}

bool CHubItemScreens::OnRowFocus(Corvath::IFrame* const sender, const Corvath::SEvent event, void*,
                                 void* const user)
{
    const auto* const screens = static_cast<CHubItemScreens*>(user);
    // Only the row's own focus; its button's bubbles up with the button as the sender.
    if (const SItemRow* const row = screens->LiveRowOf(*sender))
    {
        // A row that loses the focus under the pointer keeps its white name, the counterpart of
        // the focus test in HoverRow.
        screens->ShowRowName(*row, event.m_SubCode == Corvath::FOCUS_GAINED || sender->IsHovered());
    }
    return false;
}

bool CHubItemScreens::OnElement(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const screens = static_cast<CHubItemScreens*>(user);
    // A newly chosen item's properties start at the top, wherever the previous item's were
    // scrolled to.
    screens->ScrollPropertiesToTop();
    screens->ShowItemProperties(static_cast<CComponent*>(sender->GetUserPointer()), false);
    return false;
}

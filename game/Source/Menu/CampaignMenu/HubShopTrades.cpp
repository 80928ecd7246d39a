/*
 * Handles buying, selling and equipping from the hub's item screens for the menu's own player.
 * Only a local player may act. Where HostDeals() gives a host, a purchase or sale is only sent as
 * a request and nothing changes here; otherwise the deal is made at once, and the lists, the count
 * held and the money shown are brought up to date after it. m_Chosen carries an item from its
 * property screen to the confirmation, while m_LastBought and m_BoughtSinceEntry carry a purchase
 * on to the hull question and the back button.
 */
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Campaign/Campaign.h"
#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Core/HubDeals.h"
#include "Menu/CampaignMenu/HubShopDeals.h"
#include "Menu/CampaignMenu/HubShopRules.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include "Menu/MainMenu/MenuColours.h"

#include "Interface/Control/StaticText.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{
const Corvath::LogSource kLog{0x460, "Source/Menu/CampaignMenu/HubShopTrades"};

uint32_t MoneyOf(const CPlayer& player)
{
    return static_cast<uint32_t>(std::max(player.GetMoney(), 0));
}
} // namespace

void CHubItemScreens::ShowNotice(const EHubScreen over, const char* const notice)
{
    m_Menu.OpenPopup(HUB_POPUP_NOTICE, over, notice, nullptr);
}

void CHubItemScreens::ClampMoney()
{
    CPlayer* const player = Player();
    if (player == nullptr)
    {
        return;
    }
    // The player's own setter holds the money at the campaign's maximum.
    player->SetMoney(player->GetMoney());
    // Read again after the setter, so that the digits show the held amount and not the one before
    // it.
    SetMoneyDigits(MoneyOf(*player));
}

// True only when the component was bought here and now; a refusal and a request sent to the host
// both give false.
bool CHubItemScreens::Purchase(CComponent& definition)
{
    CPlayer* const player = Player();
    if (player == nullptr || player->GetCampaignRecord() == nullptr || !player->IsLocal())
    {
        return false;
    }
    if (IHubDeals* const host = HostDeals())
    {
        host->RequestPurchase(m_Menu.GetSlot(), static_cast<uint32_t>(definition.GetDesc().m_Id));
        return false;
    }
    const SShopPurchase purchase = BuyComponent(m_Campaign.GetShop(), *player, definition);
    if (purchase.m_Bought == nullptr)
    {
        ShowNotice(VisibleScreen(), RefusalNotice(purchase.m_Refusal));
        return false;
    }
    // Makes the next OnShopBack lead to the builder and not to the main screen.
    m_BoughtSinceEntry = true;
    m_LastBought = purchase.m_Bought;
    RebuildInventoryList(false);
    m_Have->SetString(MenuColours::kNormal + std::string("Have: ") +
                      std::to_string(CountHeld(definition.GetDesc().m_Id)));
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Slot %d bought \"%s\" for %u", m_Menu.GetSlot(), definition.GetDesc().m_Name.c_str(),
                       definition.GetCost());
    if (definition.GetKind() == kComponentHull)
    {
        // m_BuyBack goes along as the frame that asks; AnswerChoice recognises the hull question
        // by it.
        m_Menu.OpenPopup(HUB_POPUP_CHOICE, VisibleScreen(), "Equip this hull now?", m_BuyBack);
    }
    ClampMoney();
    AnnounceGoods();
    return true;
}

// True means that the component has been destroyed, so the caller must not use its reference or
// any pointer to it again. A refusal or a request to the host gives false and leaves it in place.
bool CHubItemScreens::Sale(CComponent& component)
{
    CPlayer* const player = Player();
    // A component that left the inventory since it was listed is not sold.
    if (player == nullptr || player->FindInventoryComponent(&component) < 0 || !player->IsLocal())
    {
        return false;
    }
    if (IHubDeals* const host = HostDeals())
    {
        // The host is told the place in the inventory, as an address means nothing on another
        // computer. The check above has already ruled out a negative index.
        host->RequestSale(m_Menu.GetSlot(),
                          static_cast<uint32_t>(player->FindInventoryComponent(&component)));
        return false;
    }
    // A sale destroys the component: what pointed at it is known before.
    const bool chosen = m_Chosen == &component;
    const bool lastBought = m_LastBought == &component;
    // Copied now because the count of those still held is shown after the component is gone.
    const int32_t id = component.GetDesc().m_Id;
    const CComponent* const sold = &component;
    const EShopRefusal refusal =
        SellComponent(m_Campaign.GetShop(), m_Campaign.GetMaxMoney(), *player, component);
    if (refusal != EShopRefusal::kNone)
    {
        ShowNotice(VisibleScreen(), RefusalNotice(refusal));
        return false;
    }
    // The offer forgets the sold component by its address; nothing of it is read.
    m_Menu.GetTrade().ForgetComponent(sold);
    if (chosen)
    {
        m_Chosen = nullptr;
    }
    // Left in place, the pointer would dangle, and EquipBoughtHull would run its dynamic_cast on a
    // destroyed object.
    if (lastBought)
    {
        m_LastBought = nullptr;
    }
    // The builder may have shown the component in a socket.
    m_Builder->Rebuild();
    RebuildInventoryList(true);
    m_Have->SetString(MenuColours::kNormal + std::string("Have: ") + std::to_string(CountHeld(id)));
    ClampMoney();
    AnnounceGoods();
    return true;
}

// Acts at once on the item by the current mode. The result is true only after a sale made here,
// which tells the caller that the pointer it passed is dead; a purchase gives false whether or not
// it went through.
bool CHubItemScreens::OnItemChosen(CComponent* const component)
{
    bool sold = false;
    if (component != nullptr && m_ItemMode == HUB_SHOP_BUY)
    {
        Purchase(*component);
    }
    else if (component != nullptr && m_ItemMode == HUB_SHOP_SELL)
    {
        sold = Sale(*component);
    }
    else if (component != nullptr && m_ItemMode == HUB_TRADE)
    {
        m_Menu.GetTrade().ChooseComponent(component);
    }
    m_Chosen = nullptr;
    return sold;
}

void CHubItemScreens::OnConfirmItemAction()
{
    CComponent* const chosen = m_Chosen;
    // Taken out before anything else happens, so a second confirmation finds no item and does
    // nothing.
    m_Chosen = nullptr;
    CPlayer* const player = Player();
    if (chosen == nullptr || player == nullptr)
    {
        return;
    }
    // The screen judged the action when it opened; the money or the inventory may have changed since (a
    // partner's trade), so the purchase and the sale check their rules again and refuse with their notices.
    if (m_PropertyMode == PROPERTY_BUY)
    {
        // The list comes up before the deal, because Purchase opens its notice or the hull
        // question over VisibleScreen().
        m_Menu.ShowScreen(HUB_SHOP_BUY);
        Purchase(*chosen);
    }
    else if (m_PropertyMode == PROPERTY_SELL)
    {
        // The pointer is only compared with the inventory here. If the component has gone, the
        // player is returned to the sell list without a sale.
        const bool held = player->FindInventoryComponent(chosen) >= 0;
        m_Menu.ShowScreen(HUB_SHOP_SELL);
        if (held)
        {
            Sale(*chosen);
        }
    }
    else if (m_PropertyMode == PROPERTY_TRADE)
    {
        m_Menu.ShowScreen(HUB_TRADE_CHOOSE);
        m_Menu.GetTrade().ChooseComponent(chosen);
    }
}

void CHubItemScreens::OnShopBack()
{
    if (!m_BoughtSinceEntry)
    {
        m_Menu.ShowScreen(HUB_MAIN);
        return;
    }
    // Cleared on the way out, so the detour through the builder happens once for a visit with
    // purchases; the next back without one leads to the main screen.
    m_BoughtSinceEntry = false;
    m_Builder->Rebuild();
    m_Menu.ShowScreen(HUB_BUILD);
}

bool CHubItemScreens::AnswerChoice(const Corvath::IFrame* const asked, const bool first)
{
    // False says that the question was not this screen's. The null test matters while m_BuyBack is
    // null too, since the two would then compare equal.
    if (asked == nullptr || asked != m_BuyBack)
    {
        return false;
    }
    // The second answer declines the hull: the question counts as answered and nothing is
    // equipped.
    if (first)
    {
        EquipBoughtHull();
    }
    return true;
}

void CHubItemScreens::EquipBoughtHull()
{
    CPlayer* const player = Player();
    // The cast gives null both for no last purchase and for one that is not a hull, so either ends
    // at the shop list with the ship unchanged.
    auto* const hull = dynamic_cast<CHullComponent*>(m_LastBought);
    CPlayerShip* const ship = player != nullptr ? player->GetShip() : nullptr;
    // SetHull stands last because it changes the ship: it runs only for a local player who still
    // holds the hull, as the inventory may have changed while the question was open.
    if (hull != nullptr && ship != nullptr && player->IsLocal() &&
        player->FindInventoryComponent(hull) >= 0 && ship->SetHull(hull))
    {
        // Follows SetHull so that the equipping works on the new hull; the builder and both lists
        // are then rebuilt from the result.
        player->AutoEquipShip();
        m_Builder->Rebuild();
        RebuildInventoryList(false);
        RebuildShopList();
        AnnounceGoods();
    }
    m_Menu.ShowScreen(HUB_SHOP_BUY);
}

// Installing, clearing, refusing and choosing a hull return true; opening or closing a selection,
// a click and unlisted codes return false.
bool CHubItemScreens::OnBuilderEvent(const uint32_t subCode)
{
    switch (subCode)
    {
    case BUILDER_SELECTION_CLOSED:
    case BUILDER_SELECTION_OPENED:
        for (Corvath::IFrame* const button : m_BuildButtons)
        {
            // The build buttons are hidden while a selection is open and return when it closes.
            button->SetVisible(subCode == BUILDER_SELECTION_CLOSED);
        }
        return false;
    case BUILDER_INSTALLED:
        PlaySound(kSoundInstalled);
        AnnounceGoods();
        return true;
    case BUILDER_CLEARED:
        AnnounceGoods();
        return true;
    // Nothing on the ship changed, so there is a sound but no AnnounceGoods.
    case BUILDER_REFUSED:
        PlaySound(kSoundRefused);
        return true;
    case BUILDER_CLICKED:
        PlaySound(kSoundClick);
        return false;
    case BUILDER_HULL_CHOSEN:
        // A new hull changes more than one socket's content, so both lists are rebuilt here, which
        // a plain installation does not do.
        RebuildInventoryList(false);
        RebuildShopList();
        PlaySound(kSoundInstalled);
        AnnounceGoods();
        return true;
    default:
        return false;
    }
}

void CHubItemScreens::OnAutoEquip()
{
    // True ends the matter here: the local ship is left alone and the change is not made a second
    // time on this computer.
    if (AskHostToOutfit(IHubDeals::kAutoEquip))
    {
        return;
    }
    if (CPlayer* const player = Player(); player != nullptr && player->IsLocal())
    {
        player->AutoEquipShip();
        m_Builder->Rebuild();
        AnnounceGoods();
    }
}

void CHubItemScreens::OnClearShip()
{
    if (AskHostToOutfit(IHubDeals::kClearShip))
    {
        return;
    }
    // Reached only when the host was not asked; the builder is rebuilt after the change so that it
    // does not show components already taken out.
    if (CPlayer* const player = Player(); player != nullptr && player->IsLocal())
    {
        player->ClearShip();
        m_Builder->Rebuild();
        AnnounceGoods();
    }
}

bool CHubItemScreens::OnBuilder(Corvath::IFrame*, const Corvath::SEvent event, void*, void* const user)
{
    // user must be the CHubItemScreens pointer given at registration; a pointer to another type
    // would pass through void* unnoticed.
    return static_cast<CHubItemScreens*>(user)->OnBuilderEvent(event.m_SubCode);
}

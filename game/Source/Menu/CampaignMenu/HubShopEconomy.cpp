/*
 * Decides hub requests that name things by number: a definition id, an inventory index or a
 * socket. Each number is turned into an object of the host's own before a rule is applied, and the
 * change itself is left to the shop deals, the fitting functions or the trades. A request that
 * names nothing usable is logged and turned down, while a refusal by the shop rules goes back with
 * the notice for the player. Purchases, sales and trade limits read the book afresh, so no shop
 * pointer is kept between decisions.
 */
#include "Menu/CampaignMenu/HubShopEconomy.h"

#include "Campaign/CampaignShop.h"
#include "Component/Component.h"
#include "Menu/CampaignMenu/HubFitting.h"
#include "Menu/CampaignMenu/HubShopDeals.h"
#include "Menu/CampaignMenu/HubShopRules.h"
#include "Player/Player.h"
#include "Player/PlayerCampaign.h"
#include "PlayerShip/PlayerShip.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
const Corvath::LogSource kLog{0x600, "Source/Menu/CampaignMenu/HubShopEconomy"};

// For requests that do not fit the state here, such as an unknown index: the reason goes to the
// log and not into the decision.
SNetHubDecision Refused(const CPlayer& player, const char* const action, const char* const why)
{
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(), "%s of slot %d refused: %s",
                       action, player.GetSlot(), why);
    return {false, ""};
}

// For the outcome of a shop rule, which is ordinary play: nothing is logged, and the notice
// travels back with the decision.
SNetHubDecision Decided(const EShopRefusal refusal)
{
    return {refusal == EShopRefusal::kNone, RefusalNotice(refusal)};
}

// The builder's auto-equip and clear buttons: they act on the flown hull, so a ship without one is refused.
SNetHubDecision OutfitShip(CPlayer& player, const CPlayerShip& ship, const uint32_t what)
{
    if (ship.GetHull() == nullptr)
    {
        return Refused(player, "Outfitting", "no hull flown");
    }
    // Any value but kNetAutoEquip clears the ship, so the caller must let only the two marks
    // through, as Fit does.
    if (what == kNetAutoEquip)
    {
        player.AutoEquipShip();
    }
    else
    {
        player.ClearShip();
    }
    return {true, ""};
}
} // namespace

CHubShopEconomy::CHubShopEconomy(std::function<SHubShopBook()> book)
    : m_Book(std::move(book)),
      m_Trades(
          [this]
          {
              // The lambda holds this and calls m_Book whenever limits are wanted, so the economy
              // must stay at its address while m_Trades lives. m_Book is declared before m_Trades
              // and is therefore ready first. Without a shop or definitions the limits are those
              // of a default STradeLimits.
              const SHubShopBook shop = m_Book();
              return shop.m_Shop != nullptr && shop.m_Definitions != nullptr
                         ? STradeLimits{shop.m_Shop->m_InventorySize,
                                        static_cast<uint32_t>(std::max(shop.m_Definitions->GetMaxMoney(), 0))}
                         : STradeLimits{};
          })
{
}

SNetHubDecision CHubShopEconomy::Buy(CPlayer& player, const uint32_t definitionId)
{
    const SHubShopBook book = m_Book();
    if (book.m_Shop == nullptr || book.m_Definitions == nullptr)
    {
        return Refused(player, "Purchase", "no campaign");
    }
    const CComponent* const definition = book.m_Definitions->FindComponent(definitionId);
    // The shop lists only the definitions on offer; another is not for sale whatever a peer asks.
    if (definition == nullptr || !definition->GetDesc().m_Available)
    {
        return Refused(player, "Purchase", "component not on offer");
    }
    return Decided(BuyComponent(*book.m_Shop, player, *definition).m_Refusal);
}

SNetHubDecision CHubShopEconomy::Sell(CPlayer& player, const uint32_t inventoryIndex)
{
    const SHubShopBook book = m_Book();
    if (book.m_Shop == nullptr || book.m_Definitions == nullptr)
    {
        return Refused(player, "Sale", "no campaign");
    }
    // An index above 2147483647 would turn negative in the cast, 4294967295 into -1 for example,
    // so it counts as no item and the lookup is skipped.
    CComponent* const component = inventoryIndex <= uint32_t{std::numeric_limits<int32_t>::max()}
                                      ? player.GetInventoryComponent(static_cast<int32_t>(inventoryIndex))
                                      : nullptr;
    if (component == nullptr)
    {
        return Refused(player, "Sale", "no such inventory item");
    }
    // SellComponent asks this rule again, but the answer is needed ahead of it: the offers may
    // drop the component only if the sale will go through. An installed hull is refused and stays
    // wherever it was offered.
    const EShopRefusal refusal =
        SaleRefusal(component->GetKind() == kComponentHull, component->IsInstalled());
    if (refusal == EShopRefusal::kNone)
    {
        // The sold component leaves every trade offer before it is destroyed.
        m_Trades.Forget(component);
    }
    return Decided(SellComponent(*book.m_Shop, book.m_Definitions->GetMaxMoney(), player, *component));
}

// The builder's own rule, on a component the player holds; no component empties the socket. In the hull
// socket the auto-equip and clear marks act on the whole ship.
SNetHubDecision CHubShopEconomy::Fit(CPlayer& player, const uint32_t inventoryIndex, const uint32_t socket)
{
    CPlayerShip* const ship = player.GetShip();
    // kNetHullSocket is let past the range check because it is a mark and not a socket number; it
    // is handled below and never reaches the signed cast.
    if (ship == nullptr ||
        (socket > uint32_t{std::numeric_limits<int32_t>::max()} && socket != kNetHullSocket))
    {
        return Refused(player, "Fitting", "no such socket");
    }
    // The two marks are tested before the inventory lookup, which would otherwise take them for
    // item indices.
    if (socket == kNetHullSocket && (inventoryIndex == kNetAutoEquip || inventoryIndex == kNetClearShip))
    {
        return OutfitShip(player, *ship, inventoryIndex);
    }
    CComponent* component = nullptr;
    if (inventoryIndex != kNetNoComponent)
    {
        component = inventoryIndex <= uint32_t{std::numeric_limits<int32_t>::max()}
                        ? player.GetInventoryComponent(static_cast<int32_t>(inventoryIndex))
                        : nullptr;
        if (component == nullptr)
        {
            return Refused(player, "Fitting", "no such inventory item");
        }
    }
    // The hull can be exchanged here but not taken out: a request with no component for this
    // socket is refused.
    if (socket == kNetHullSocket)
    {
        return component != nullptr && EquipHull(player, *component)
                   ? SNetHubDecision{true, ""}
                   : Refused(player, "Hull choice", "not a hull the ship can take");
    }
    // The hull socket has returned above and other sockets were held to 2147483647, so the cast
    // keeps the value.
    const EFitRefusal refusal = FitComponent(*ship, static_cast<int32_t>(socket), component);
    // These two mean that the request does not match the ship, so they are logged; the remaining
    // refusals go back with their notice.
    if (refusal == EFitRefusal::kNoSocket || refusal == EFitRefusal::kWrongKind)
    {
        return Refused(player, "Fitting", "the socket does not take it");
    }
    return {refusal == EFitRefusal::kNone, FitRefusalNotice(refusal)};
}

// Offers are kept in m_Trades, the same object that Sell tells to forget a component, so an item
// sold here also leaves the offers made here.
SNetHubDecision CHubShopEconomy::Offer(CPlayer& player, const uint32_t offerSlot, const uint32_t value)
{
    return m_Trades.Offer(player, offerSlot, value);
}

SNetHubDecision CHubShopEconomy::Trade(CPlayer& pickedFirst, CPlayer& pickedLast)
{
    return m_Trades.Trade(pickedFirst, pickedLast);
}

void CHubShopEconomy::ClearTradeOffer(CPlayer& player)
{
    m_Trades.Clear(player);
}

/*
 * Carries out a purchase or a sale as one change to the player's money, the inventory and the
 * shop's counters. Both functions ask the shop rules first and return the refusal before touching
 * anything, so a refused deal leaves all three as they were.
 */
#include "Menu/CampaignMenu/HubShopDeals.h"

#include "Campaign/CampaignShop.h"
#include "Component/Component.h"
#include "Player/Player.h"

#include <algorithm>
#include <memory>

namespace
{
// A negative balance counts as 0; cast directly, -1 would become 4294967295 and cover any cost.
uint32_t MoneyOf(const CPlayer& player)
{
    return static_cast<uint32_t>(std::max(player.GetMoney(), 0));
}
} // namespace

SShopPurchase BuyComponent(SCampaignShop& shop, CPlayer& player, const CComponent& definition)
{
    const uint32_t money = MoneyOf(player);
    const uint32_t cost = definition.GetCost();
    const EShopRefusal refusal =
        PurchaseRefusal(static_cast<uint32_t>(player.GetInventoryCount()), shop.m_InventorySize, money, cost);
    if (refusal != EShopRefusal::kNone)
    {
        return {refusal, nullptr};
    }
    // The money covers the cost, so the difference is within the players' signed count.
    player.SetMoney(static_cast<int32_t>(money - cost));
    std::unique_ptr<CComponent> clone = definition.Clone();
    // The address is taken before the move, which leaves clone null; from then on the inventory
    // owns the component and m_Bought only points at it.
    CComponent* const bought = clone.get();
    player.AddInventoryComponent(std::move(clone));
    shop.m_ComponentsPurchased = AddToCounter(shop.m_ComponentsPurchased, 1);
    shop.m_MoneySpent = AddToCounter(shop.m_MoneySpent, cost);
    return {EShopRefusal::kNone, bought};
}

EShopRefusal SellComponent(SCampaignShop& shop, const int32_t maximumMoney, CPlayer& player,
                           CComponent& component)
{
    const EShopRefusal refusal = SaleRefusal(component.GetKind() == kComponentHull, component.IsInstalled());
    if (refusal != EShopRefusal::kNone)
    {
        return refusal;
    }
    // The price has to be read before the removal below, which destroys the component.
    const uint32_t price = component.GetSellPrice(shop.m_SellFraction);
    const auto maximum = static_cast<uint32_t>(std::max(maximumMoney, 0));
    player.SetMoney(static_cast<int32_t>(CreditMoney(MoneyOf(player), price, maximum)));
    player.RemoveInventoryComponent(&component, true, true);
    shop.m_ComponentsSold = AddToCounter(shop.m_ComponentsSold, 1);
    return EShopRefusal::kNone;
}

#pragma once

#include "Menu/CampaignMenu/HubShopRules.h"

#include <cstdint>

class CComponent;
class CPlayer;
struct SCampaignShop;

// The shop's purchases and sales as they change a player and the shop's counters, apart from any screen:
// the hub's own screens and the host's decisions on a client's request make the same change.

struct SShopPurchase
{
    EShopRefusal m_Refusal = EShopRefusal::kNone;
    // The player's new copy of the definition; null when refused.
    CComponent* m_Bought = nullptr;
};
// A copy of the definition for its cost, when the inventory has room and the money covers it.
SShopPurchase BuyComponent(SCampaignShop& shop, CPlayer& player, const CComponent& definition);
// The player's component for the shop's price, the money held at the maximum; the installed hull is
// refused. The component must be in the player's inventory; it is destroyed when sold.
EShopRefusal SellComponent(SCampaignShop& shop, int32_t maximumMoney, CPlayer& player, CComponent& component);

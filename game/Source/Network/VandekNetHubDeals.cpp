// The hub's deals as this computer's screens make them: a client's go to the host as requests, the host's
// own are announced to every client as the player's saved state.
#include "Network/VandekNet.h"

static_assert(IHubDeals::kNoComponent == kNetNoComponent && IHubDeals::kHullSocket == kNetHullSocket &&
              IHubDeals::kAutoEquip == kNetAutoEquip && IHubDeals::kClearShip == kNetClearShip);

bool VandekNet::AsksHostForDeals() const
{
    return !m_Hosting && GetServerConnection() != nullptr;
}

bool VandekNet::RequestDeal(const int32_t slot, const ENetHubAction action, const uint32_t item,
                            const uint32_t value)
{
    if (!AsksHostForDeals() || slot < 0 || slot >= kSlots)
    {
        return false;
    }
    SNetHubRequest request;
    request.m_Slot = static_cast<uint8_t>(slot);
    request.m_Action = action;
    request.m_Item = item;
    request.m_Value = value;
    return RequestHubAction(request) != 0;
}

bool VandekNet::RequestPurchase(const int32_t slot, const uint32_t definitionId)
{
    return RequestDeal(slot, ENetHubAction::Buy, definitionId, 0);
}

bool VandekNet::RequestSale(const int32_t slot, const uint32_t inventoryIndex)
{
    return RequestDeal(slot, ENetHubAction::Sell, inventoryIndex, 0);
}

bool VandekNet::RequestFitting(const int32_t slot, const uint32_t inventoryIndex, const uint32_t socket)
{
    return RequestDeal(slot, ENetHubAction::Build, inventoryIndex, socket);
}

void VandekNet::AnnounceGoods(const int32_t slot)
{
    SendPlayerData(slot);
}

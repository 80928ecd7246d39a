#pragma once

#include "Network/NetGameReceiver.h"

#include <cstdint>

class CPlayer;

// The hub's own rules for what a player does with money and components: the shop's purchases and sales,
// the ship builder's fittings, the trade screen's offers and the exchange between two players. The hub's
// screens keep them; the host's authority applies them to a request from any computer. Each answers
// whether it was done and the text the player is shown ("" for none); a refusal changes nothing.
class IHubEconomy
{
public:
    virtual ~IHubEconomy() = default;

    virtual SNetHubDecision Buy(CPlayer& player, uint32_t definitionId) = 0;
    virtual SNetHubDecision Sell(CPlayer& player, uint32_t inventoryIndex) = 0;
    virtual SNetHubDecision Fit(CPlayer& player, uint32_t inventoryIndex, uint32_t socket) = 0;
    // Offer slot 0-3 takes an inventory index, 4 an amount of money.
    virtual SNetHubDecision Offer(CPlayer& player, uint32_t offerSlot, uint32_t value) = 0;
    // The whole exchange of the two offers, or nothing of it.
    virtual SNetHubDecision Trade(CPlayer& pickedFirst, CPlayer& pickedLast) = 0;
    virtual void ClearTradeOffer(CPlayer& player) = 0;
};

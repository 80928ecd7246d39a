#pragma once

#include "Menu/CampaignMenu/HubTradeDeals.h"
#include "Network/NetGameReceiver.h"

#include <array>
#include <cstdint>
#include <functional>

class CComponent;
class CPlayer;

// The host's book of the players' trade offers, for trades that involve a player of another computer: each
// computer sends its players' offers as they change, and when two players have picked each other the host
// checks the whole exchange against its own records and makes it, or refuses all of it.
class CCampaignHubTrades
{
public:
    static constexpr uint32_t kMoneySlot = 4;
    // The value that empties a component slot of the offer.
    static constexpr uint32_t kNoComponent = 0xFFFFFFFFu;

    // The limits are asked at each exchange, as the campaign in play changes.
    explicit CCampaignHubTrades(std::function<STradeLimits()> limits);

    // Offer slot 0-3 takes the player's inventory index (kNoComponent empties it), 4 an amount.
    SNetHubDecision Offer(CPlayer& player, uint32_t offerSlot, uint32_t value);
    // The exchange of the two players' offers; the one who picked last is the picker.
    SNetHubDecision Trade(CPlayer& pickedFirst, CPlayer& pickedLast);
    // The player's offer is emptied, its components unmarked.
    void Clear(CPlayer& player);
    // A component that leaves its owner (sold) leaves every offer.
    void Forget(const CComponent* component);

    const STradeOffer& GetOffer(int32_t slot) const { return m_Offers.at(static_cast<size_t>(slot)); }

private:
    STradeOffer* OfferOf(const CPlayer& player);

    std::function<STradeLimits()> m_Limits;
    std::array<STradeOffer, 4> m_Offers{};
};

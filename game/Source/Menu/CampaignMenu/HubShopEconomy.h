#pragma once

#include "Network/CampaignHubTrades.h"
#include "Network/HubEconomy.h"

#include <functional>

class IPlayerCampaign;
struct SCampaignShop;

// The shop a decision is made in: the campaign's shop rules and counters, and its definitions.
struct SHubShopBook
{
    SCampaignShop* m_Shop = nullptr;
    const IPlayerCampaign* m_Definitions = nullptr;
};

// The host's hub economy over the shop's own purchases and sales, the ship builder's fittings and the
// players' trades, for a request from any computer.
class CHubShopEconomy final : public IHubEconomy
{
public:
    // The book is asked at each decision, as the campaign in play changes; one without a shop or
    // definitions refuses everything.
    explicit CHubShopEconomy(std::function<SHubShopBook()> book);

    SNetHubDecision Buy(CPlayer& player, uint32_t definitionId) override;
    SNetHubDecision Sell(CPlayer& player, uint32_t inventoryIndex) override;
    SNetHubDecision Fit(CPlayer& player, uint32_t inventoryIndex, uint32_t socket) override;
    SNetHubDecision Offer(CPlayer& player, uint32_t offerSlot, uint32_t value) override;
    SNetHubDecision Trade(CPlayer& pickedFirst, CPlayer& pickedLast) override;
    void ClearTradeOffer(CPlayer& player) override;

    const CCampaignHubTrades& GetTrades() const { return m_Trades; }

private:
    std::function<SHubShopBook()> m_Book;
    CCampaignHubTrades m_Trades;
};

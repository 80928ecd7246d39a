#pragma once

#include "Network/NetGameReceiver.h"

class CPlayer;
class IHubEconomy;
class VandekNet;

// The host's decisions on the hub's buys, sales, fittings and trades, for its own players and the clients'
// alike: the slot's player must be there with a campaign record and the campaign must allow the action;
// then the hub's economy decides. The network object and the economy must outlive the authority.
class CCampaignHubAuthority final : public INetHubAuthority
{
public:
    explicit CCampaignHubAuthority(VandekNet& net, IHubEconomy* economy = nullptr);

    // Null refuses every action.
    void SetEconomy(IHubEconomy* economy) { m_Economy = economy; }

    SNetHubDecision Decide(const SNetHubRequest& request) override;
    SNetHubDecision Trade(int pickedFirst, int pickedLast) override;
    void ClearTradeOffer(int slot) override;
    // The player's saved state, which every computer loads as the host's word on money and inventory.
    bool WritePlayerData(int slot, Corvath::NetPacket& packet) override;

private:
    // The slot's player with a campaign record, else null.
    CPlayer* PlayerOf(int slot) const;
    bool Allowed(ENetHubAction action) const;

    VandekNet& m_Net;
    IHubEconomy* m_Economy;
};

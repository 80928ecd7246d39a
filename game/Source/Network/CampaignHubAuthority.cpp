/*
 * Checks each hub request in a fixed order before the economy sees it: the slot must resolve to a
 * present player with a campaign record, an economy must be set, and the campaign's shop flags
 * must permit the action. Decide and Trade return the economy's decision unchanged, so prices and
 * stock are not judged here. Clearing an offer and writing a player's state skip the campaign's
 * flags and need just the player, and for clearing the economy too.
 */
#include "Network/CampaignHubAuthority.h"

#include "Campaign/Campaign.h"
#include "Network/HubEconomy.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x563, "Source/Network/CampaignHubAuthority"};

constexpr const char* kPlayerGone = "Player no longer exists!";

} // namespace

CCampaignHubAuthority::CCampaignHubAuthority(VandekNet& net, IHubEconomy* const economy)
    : m_Net(net), m_Economy(economy)
{
}

CPlayer* CCampaignHubAuthority::PlayerOf(const int slot) const
{
    // The range is tested first, so GetSlot is not asked for a slot outside 0 to kSlots - 1.
    if (slot < 0 || slot >= VandekNet::kSlots || !m_Net.GetSlot(slot).m_Present)
    {
        return nullptr;
    }
    CPlayer* const player = m_Net.GetSlot(slot).m_Player;
    // A player without a campaign record counts as absent, so callers need a single null test.
    return player != nullptr && player->GetCampaignRecord() != nullptr ? player : nullptr;
}

// The campaign's allow flags grey the hub's buttons; a request from a computer whose buttons were greyed
// is refused the same.
bool CCampaignHubAuthority::Allowed(const ENetHubAction action) const
{
    CCampaign* const campaign = m_Net.GetCampaign();
    // Without a campaign there are no flags to consult, and nothing is forbidden.
    if (campaign == nullptr)
    {
        return true;
    }
    const SCampaignShop& shop = campaign->GetShop();
    switch (action)
    {
    case ENetHubAction::Buy:
    case ENetHubAction::Sell:
        return shop.m_AllowShop;
    case ENetHubAction::Build:
        return shop.m_AllowBuild;
    // Offers, picks and the remaining actions share the trade flag.
    default:
        return shop.m_AllowTrade;
    }
}

SNetHubDecision CCampaignHubAuthority::Decide(const SNetHubRequest& request)
{
    CPlayer* const player = PlayerOf(request.m_Slot);
    if (player == nullptr)
    {
        return {false, kPlayerGone};
    }
    // The reason goes to the log alone; the decision's text stays empty, unlike the one for a
    // missing player.
    if (m_Economy == nullptr || !Allowed(request.m_Action))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Hub action %u of slot %u refused: %s", static_cast<uint32_t>(request.m_Action),
                           request.m_Slot, m_Economy == nullptr ? "no economy" : "not allowed");
        return {false, ""};
    }
    switch (request.m_Action)
    {
    case ENetHubAction::Buy:
        return m_Economy->Buy(*player, request.m_Item);
    case ENetHubAction::Sell:
        return m_Economy->Sell(*player, request.m_Item);
    case ENetHubAction::Build:
        return m_Economy->Fit(*player, request.m_Item, request.m_Value);
    case ENetHubAction::TradeOffer:
        return m_Economy->Offer(*player, request.m_Item, request.m_Value);
    default:
        // Picks and cancels are the network object's agreement, never an economy's action.
        return {false, ""};
    }
}

SNetHubDecision CCampaignHubAuthority::Trade(const int pickedFirst, const int pickedLast)
{
    CPlayer* const first = PlayerOf(pickedFirst);
    CPlayer* const last = PlayerOf(pickedLast);
    if (first == nullptr || last == nullptr)
    {
        return {false, kPlayerGone};
    }
    // TradePick stands for the whole exchange here and reaches the trade flag through Allowed's
    // default case.
    if (m_Economy == nullptr || !Allowed(ENetHubAction::TradePick))
    {
        return {false, ""};
    }
    return m_Economy->Trade(*first, *last);
}

void CCampaignHubAuthority::ClearTradeOffer(const int slot)
{
    CPlayer* const player = PlayerOf(slot);
    // Allowed is not asked, so an offer can still be withdrawn when the campaign forbids trading.
    if (player != nullptr && m_Economy != nullptr)
    {
        m_Economy->ClearTradeOffer(*player);
    }
}

bool CCampaignHubAuthority::WritePlayerData(const int slot, Corvath::NetPacket& packet)
{
    const CPlayer* const player = PlayerOf(slot);
    // For a missing player the packet is left untouched and the result is false.
    return player != nullptr && player->SaveState(packet, 0);
}

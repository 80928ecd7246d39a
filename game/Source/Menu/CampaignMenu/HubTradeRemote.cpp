/*
 * Carries one player's side of a trade to the network host and applies what the host answers.
 * Offer changes go out through RequestTrade, one item slot or the money at a time, with a
 * component named by its inventory index because a pointer means nothing on another machine. An
 * answer ends the wait and may empty the offer. The offer holds component pointers, so
 * RememberPlaces has to record their indices before the inventory is reloaded; OnInventoryReloaded
 * then uses those places to fill the slots again.
 */
#include "Menu/CampaignMenu/HubTrade.h"

#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Network/CampaignHubTrades.h"
#include "Player/Player.h"

#include "Interface/Control/Popup.h"

#include <algorithm>
#include <numeric>

namespace
{
// The host's withdrawals leave both offers as they are; every other answer ends an exchange that ran.
bool EndsAnExchange(const std::string& text)
{
    return text != "Trade Goods Changed" && text != "Player no longer exists!";
}
} // namespace

bool CHubTrade::IsNetworked() const
{
    return m_Hub.IsNetworked();
}

// On a client the host decides for every valid partner; on the host itself only a partner whose
// menu is remote counts. A partner outside 0 ... kPartners - 1, such as the -1 for none, gives
// false before GetPlayerMenu is asked.
bool CHubTrade::DecidedByHost(const int32_t partner) const
{
    if (!IsNetworked() || partner < 0 || partner >= static_cast<int32_t>(kPartners))
    {
        return false;
    }
    return !m_Hub.IsHosting() || m_Hub.GetPlayerMenu(partner).IsRemote();
}

void CHubTrade::AskHost(const EHubTradeStep step, const uint32_t item) const
{
    if (IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork)
    {
        network->RequestTrade(m_Menu.GetSlot(), step, item, 0);
    }
}

void CHubTrade::TellHost(const size_t offerSlot) const
{
    IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    const CPlayer* const player = Player();
    if (!IsNetworked() || network == nullptr || player == nullptr)
    {
        return;
    }
    const CComponent* const component = m_Offer.m_Components[offerSlot];
    // An empty slot and a component that is not in the inventory both end as -1, which is sent as
    // kNoComponent.
    const int32_t index = component != nullptr ? player->FindInventoryComponent(component) : -1;
    network->RequestTrade(m_Menu.GetSlot(), EHubTradeStep::kOffer, static_cast<uint32_t>(offerSlot),
                          index >= 0 ? static_cast<uint32_t>(index) : CCampaignHubTrades::kNoComponent);
}

void CHubTrade::TellHostMoney() const
{
    IHubNetwork* const network = m_Hub.GetServices().m_HubNetwork;
    if (IsNetworked() && network != nullptr && Player() != nullptr)
    {
        network->RequestTrade(m_Menu.GetSlot(), EHubTradeStep::kOffer, CCampaignHubTrades::kMoneySlot,
                              m_Offer.m_Money);
    }
}

void CHubTrade::OnHostAnswer(const bool waiting, const std::string& text)
{
    // While the host still waits, the partner, the popup and the offer all stay as they are.
    if (waiting)
    {
        return;
    }
    m_Partner = -1;
    m_PartnerSerial = 0;
    if (m_Popup != nullptr)
    {
        m_Popup->RemoveFromParent();
    }
    // An empty text also counts as the end of an exchange: the offer is cleared, but no notice is
    // shown.
    if (EndsAnExchange(text))
    {
        // The host emptied its copy of the offer as well.
        ClearTradeOffer(false);
    }
    if (!text.empty())
    {
        ShowNotice(text);
    }
}

void CHubTrade::RememberPlaces()
{
    const CPlayer* const player = Player();
    for (size_t slot = 0; slot < STradeOffer::kSlots; ++slot)
    {
        const CComponent* const component = m_Offer.m_Components[slot];
        m_Places[slot] =
            component != nullptr && player != nullptr ? player->FindInventoryComponent(component) : -1;
    }
}

// Relies on the trade marks being set on the reloaded components. Without a player nothing is
// collected, so every slot becomes empty.
void CHubTrade::OnInventoryReloaded()
{
    const CPlayer* const player = Player();
    std::vector<CComponent*> marked;
    for (int32_t index = 0; player != nullptr && index < player->GetInventoryCount(); ++index)
    {
        CComponent* const component = player->GetInventoryComponent(index);
        if (component != nullptr && component->IsMarkedForTrade())
        {
            marked.push_back(component);
        }
    }
    // The filled slots in the order of their places take the marked components in inventory order.
    std::array<size_t, STradeOffer::kSlots> order{};
    std::iota(order.begin(), order.end(), size_t{0});
    // With places {5, -1, 2} the order is slot 1, slot 2, slot 0: slot 1 stays empty, slot 2 takes
    // the first marked component and slot 0 the second.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_Places[a] < m_Places[b]; });
    size_t next = 0;
    for (const size_t slot : order)
    {
        if (m_Places[slot] < 0)
        {
            m_Offer.m_Components[slot] = nullptr;
            continue;
        }
        // When fewer components are marked than slots were filled, the slots with the highest
        // places are left empty.
        m_Offer.m_Components[slot] = next < marked.size() ? marked[next++] : nullptr;
        SetSlotLook(slot);
    }
    // The indices may have changed with the reload, so the next one must start from the new
    // places.
    RememberPlaces();
}

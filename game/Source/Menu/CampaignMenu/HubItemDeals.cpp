// Where the item screens' deals are decided: a joined client asks the host and waits for the player's new
// goods; the host tells the other computers of its own players' deals.
#include "Menu/CampaignMenu/HubItemScreens.h"

#include "Core/HubDeals.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Player/Player.h"

IHubDeals* CHubItemScreens::HostDeals() const
{
    IHubDeals* const deals = m_Hub.GetServices().m_HubDeals;
    return deals != nullptr && deals->AsksHostForDeals() ? deals : nullptr;
}

void CHubItemScreens::AnnounceGoods() const
{
    IHubDeals* const deals = m_Hub.GetServices().m_HubDeals;
    if (deals != nullptr && !deals->AsksHostForDeals())
    {
        deals->AnnounceGoods(m_Menu.GetSlot());
    }
}

bool CHubItemScreens::AskHostToFit(const int32_t socket, CComponent* const component) const
{
    const CPlayer* const player = Player();
    // A mirrored menu fits nothing: the player's own computer does, and its result arrives.
    if (player != nullptr && !player->IsLocal())
    {
        return true;
    }
    IHubDeals* const host = HostDeals();
    if (host == nullptr || player == nullptr)
    {
        return false;
    }
    const int32_t index = component != nullptr ? player->FindInventoryComponent(component) : -1;
    // A component that left the inventory since it was listed is not asked for.
    if (component == nullptr || index >= 0)
    {
        host->RequestFitting(m_Menu.GetSlot(),
                             component != nullptr ? static_cast<uint32_t>(index) : IHubDeals::kNoComponent,
                             socket >= 0 ? static_cast<uint32_t>(socket) : IHubDeals::kHullSocket);
    }
    return true;
}

bool CHubItemScreens::AskHostToOutfit(const uint32_t what) const
{
    IHubDeals* const host = HostDeals();
    const CPlayer* const player = Player();
    if (host == nullptr || player == nullptr || !player->IsLocal())
    {
        return false;
    }
    host->RequestFitting(m_Menu.GetSlot(), what, IHubDeals::kHullSocket);
    return true;
}

void CHubItemScreens::OnGoodsChanged()
{
    m_Chosen = nullptr;
    m_LastBought = nullptr;
    // The property screen may show a component that is gone.
    if (m_Menu.IsScreenVisible(HUB_ITEM_PROPERTY))
    {
        m_Menu.ShowScreen(ListScreenOf(m_PropertyMode));
    }
    m_Builder->ForgetComponents();
    RefreshEconomy();
}

// What the network layer tells the open hub: refused slot requests, the host's computers, computers that
// left and the ready state of other computers' players.
#include "Campaign/CampaignMember.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x522, "Source/Menu/CampaignMenu/CampaignMenuNetworkEvents"};
} // namespace

void CCampaignMenu::OnAddPlayerRefused(const IPlayerSlotRecord& record)
{
    for (size_t controller = 0; controller < m_SlotRecords.size(); ++controller)
    {
        if (m_SlotRecords[controller].get() == &record)
        {
            OnAddPlayerRefused(static_cast<int32_t>(controller));
            return;
        }
    }
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "A refused slot request was none of this hub's");
}

void CCampaignMenu::OnHostComputers(const std::vector<std::string>& names,
                                    const std::array<int32_t, 4>& slotComputers)
{
    SHostComputers list;
    list.m_Names = names;
    list.m_SlotComputers = slotComputers;
    SetHostComputers(std::move(list));
}

void CCampaignMenu::OnComputerLeft(const std::string& name)
{
    OnPlayerDisconnected(name);
}

void CCampaignMenu::OnRemoteReady(const int32_t slot, const bool ready)
{
    if (slot < 0 || slot >= static_cast<int32_t>(m_Menus.size()))
    {
        return;
    }
    CPlayerCampaignMenu& menu = GetPlayerMenu(slot);
    const ICampaignMember* const player = menu.GetPlayer();
    // This computer's own players are made ready by their own menus only; a ready the menu shows already
    // changes nothing.
    if (player == nullptr || player->IsLocal() || menu.IsReady() == ready)
    {
        return;
    }
    if (ready)
    {
        menu.OnReady(true);
    }
    else
    {
        menu.Unready();
    }
}

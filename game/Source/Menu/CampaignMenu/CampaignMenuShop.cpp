/*
 * Rebuilds the shop list of each player menu that has both a player and a profile; other menus are
 * skipped.
 */
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

void CCampaignMenu::RefreshShopLists()
{
    for (const auto& menu : m_Menus)
    {
        if (menu->GetPlayer() != nullptr && menu->GetProfile() != nullptr)
        {
            menu->GetItemScreens().RebuildShopList();
        }
    }
}

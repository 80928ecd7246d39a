// The hub's pause while a player types a new profile's name: nobody joins, and only that player's menu takes
// input.

#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

void CCampaignMenu::SetJoiningEnabled(const bool enabled, const CPlayerCampaignMenu* const creator)
{
    m_JoiningEnabled = enabled;
    for (auto& menu : m_Menus)
    {
        if (menu.get() != creator || enabled)
        {
            menu->SetInputLocked(!enabled);
        }
    }
    if (enabled)
    {
        CloseNotice();
        SetJoinTexts("Press Start to Join");
        return;
    }
    // The notice stays until the pause ends.
    ShowNotice("Profile Creation Pause", 0xFFFFFFFFu, false);
    SetJoinTexts("Waiting on Profile Creation");
}

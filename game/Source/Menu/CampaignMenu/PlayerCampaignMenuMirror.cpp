// A hub player's menu shown on the other computers as it moves on its own.
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/CampaignMember.h"
#include "Core/HubMenuMirror.h"
#include "Menu/CampaignMenu/CampaignMenu.h"

#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"

void CPlayerCampaignMenu::StartMirroring()
{
    if (IHubMenuMirror* const mirror = m_Hub.GetServices().m_MenuMirror)
    {
        // Reported once, however often the profile is chosen again.
        mirror->StopMirroring(*m_Interface, m_Slot);
        mirror->MirrorMenu(*m_Interface, m_Slot);
    }
}

void CPlayerCampaignMenu::StopMirroring()
{
    if (IHubMenuMirror* const mirror = m_Hub.GetServices().m_MenuMirror)
    {
        mirror->StopMirroring(*m_Interface, m_Slot);
    }
}

bool CPlayerCampaignMenu::FollowRemoteMenu(Corvath::NetPacket& states)
{
    if (m_Player == nullptr || m_Player->IsLocal() || m_Pointer == nullptr)
    {
        return false;
    }
    // Its own computer is the only one that moves it now.
    m_Interface->SetSuspended(true);
    const size_t start = states.GetCursor();
    uint32_t pointers = 0;
    if (!states.ReadUint32(pointers) || !states.SetCursor(start))
    {
        return false;
    }
    // The other computer's menu shows its pointer unless its player is ready.
    if (pointers > 0)
    {
        AttachPointer();
    }
    else
    {
        DetachPointer();
    }
    return m_Interface->ApplyRemotePointers(states);
}

/*
 * Passes the campaign question on to the game and clears the network mark on the game's variables,
 * walking them by index from 0 to the count.
 */
#include "Mission/GameTriggerWorld.h"

#include "Core/Game.h"

bool CGameTriggerWorld::IsCampaign() const
{
    return m_Game.IsCampaign();
}

IGameObject* CGameTriggerWorld::GetPlayerShip(int /*slot*/) const
{
    return nullptr;
}

uint32_t CGameTriggerWorld::GetObjectCount() const
{
    return 0;
}

IGameObject* CGameTriggerWorld::GetObjectAt(uint32_t /*index*/) const
{
    return nullptr;
}

void CGameTriggerWorld::ClearVariableNetworkMarks()
{
    for (int32_t i = 0; i < m_Game.GetVariableCount(); ++i)
    {
        m_Game.GetVariable(i)->m_Networked = false;
    }
}

/*
 * Answers what triggers ask of a game by forwarding each call to the CGame held by reference,
 * which must outlive this object.
 */
#include "Trigger/GameTriggerWorld.h"

#include "Core/Game.h"
#include "GameObject/MatterObject.h"

bool CGameTriggerWorld::IsCampaign() const
{
    return m_Game.IsCampaign();
}

IGameObject* CGameTriggerWorld::GetPlayerShip(const int slot) const
{
    return m_Game.GetPlayerShip(slot);
}

uint32_t CGameTriggerWorld::GetObjectCount() const
{
    return static_cast<uint32_t>(m_Game.GetObjectCount());
}

IGameObject* CGameTriggerWorld::GetObjectAt(const uint32_t index) const
{
    // With 3 objects, index 3 already gives null, and an empty game gives null throughout.
    return index < GetObjectCount() ? m_Game.GetObjectAt(static_cast<int32_t>(index)) : nullptr;
}

void CGameTriggerWorld::ClearVariableNetworkMarks()
{
    for (int32_t i = 0; i < m_Game.GetVariableCount(); ++i)
    {
        m_Game.GetVariable(i)->m_Networked = false;
    }
}

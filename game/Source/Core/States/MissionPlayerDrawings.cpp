/*
 * Finds a slot's player in the current mission; a player that is no IPlayerDrawing gives null.
 */
#include "Core/States/MissionPlayerDrawings.h"

#include "Mission/Mission.h"

IPlayerDrawing* CMissionPlayerDrawings::GetPlayerDrawing(const int32_t slot) const
{
    if (m_Mission == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<IPlayerDrawing*>(m_Mission->GetPlayer(slot));
}

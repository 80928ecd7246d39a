/*
 * Answers the camera's questions about a player by asking the game for the slot's ship on every
 * call; without a ship the focus is inactive and reports the origin and angle 0.
 */
#include "AdventureCamera/PlayerShipFocus.h"

#include "Core/Game.h"
#include "GameObject/MatterObject.h"

bool CPlayerShipFocus::IsFocusActive() const
{
    const IMatterObject* const ship = m_Game.GetPlayerShip(m_Slot);
    return ship != nullptr && ship->IsAlive();
}

Corvath::Vector3 CPlayerShipFocus::GetFocusPosition() const
{
    const IMatterObject* const ship = m_Game.GetPlayerShip(m_Slot);
    return ship != nullptr ? ship->GetPosition() : Corvath::Vector3{};
}

float CPlayerShipFocus::GetFocusAngle() const
{
    const IMatterObject* const ship = m_Game.GetPlayerShip(m_Slot);
    return ship != nullptr ? ship->GetOrientation() : 0.0f;
}

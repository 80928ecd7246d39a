/*
 * Ties a player to the network layer, with the player's ship as the object it stands for, and puts
 * received states into that ship's body.
 */
#include "Player/PlayerNetworkPart.h"

#include "Player/Player.h"

#include "Physics/Body.h"

CPlayerNetworkPart::CPlayerNetworkPart(CPlayer& player)
    : NetworkControlledObject(kSyncClass), m_Player(player)
{
    // A negative number wraps in the cast: -256 becomes 0xFFFFFF00.
    SetNetworkId(static_cast<uint32_t>(player.GetNumber()));
}

IMatterObject* CPlayerNetworkPart::GetNetworkOwner()
{
    return m_Player.GetShip();
}

void CPlayerNetworkPart::ApplyState(const uint32_t flag, const Corvath::Vector3& position,
                                    const Corvath::Vector3& velocity)
{
    if (!m_Player.IsLocal())
    {
        return;
    }
    // Stored before the ship is tested, so the getters report the latest state even when it was
    // not placed.
    m_Position = position;
    m_Velocity = velocity;
    m_LastStatePlaced = flag == 0;
    CPlayerShip* const ship = m_Player.GetShip();
    if (!m_LastStatePlaced || ship == nullptr || ship->GetBody() == nullptr)
    {
        return;
    }
    Corvath::CBody& body = *ship->GetBody();
    body.SetPosition(position, true);
    if (body.IsDynamic())
    {
        body.SetVelocity(velocity);
    }
}

#pragma once

#include "GameObject/RunningMission.h"
#include "Math/Vector3.h"

#include <cstdint>

// The network layer as the objects of a running mission reach it: the messages they send and the contacts
// they report, which the layer sends where they belong (a host's to every client, a client's to the host).
class IMissionObjectNetwork
{
public:
    // This computer decides the world: it hosts, or it plays outside a network game.
    virtual bool DecidesWorld() const = 0;
    // The host's kill message of a networked object; ship: it explodes where it is kept.
    virtual void SendKillObject(uint32_t networkId, bool ship) = 0;
    // The gravity beam of a player played here took the target (none: kNoNetworkTarget), held at the offset
    // from the target's position.
    virtual void SendGravityTarget(int32_t slot, uint32_t targetNetworkId,
                                   const Corvath::Vector3& offset) = 0;
    virtual void SendTeleport(uint32_t networkId, const Corvath::Vector3& position, float angle) = 0;
    virtual void SendTeleportEffect(const Corvath::Vector3& newPosition, const Corvath::Vector3& oldPosition,
                                    float size) = 0;
    // A fireball's contact seen on a computer that does not decide the world.
    virtual void ReportFireballContact(uint32_t instanceId) = 0;

protected:
    IMissionObjectNetwork() = default;
    ~IMissionObjectNetwork() = default;
};

#pragma once

#include "GameObject/MatterObject.h"
#include "GameObject/NetworkControlledObject.h"

// A matter object that the network layer keeps in step between host and clients: ships, doors, items and
// projectiles. Its network id follows its instance id.
class INetworkMatterObject : public IMatterObject, public NetworkControlledObject
{
public:
    void SetID(uint32_t id) override;
    INetworkMatterObject* GetNetworkObject() override { return this; }
    IMatterObject* GetNetworkOwner() override { return this; }
    void ReleaseOwner() override { Release(); }
    // The body's position, velocity, angle and spin and the ship's life value.
    SNetObjectFields GetNetworkFields() override;
    // The host's velocities go to the body, its life value to the shield where this computer does not
    // decide.
    void TakeNetworkFields(const SNetObjectFields& fields, uint16_t mask) override;
    void MoveByNetwork(const Corvath::Vector3& move, float angle) override;

protected:
    INetworkMatterObject(uint32_t typeTag, uint32_t syncClass)
        : IMatterObject(typeTag), NetworkControlledObject(syncClass)
    {
    }
};

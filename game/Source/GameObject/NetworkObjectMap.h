#pragma once

#include <cstdint>
#include <span>

class NetworkControlledObject;

// The network layer's map of the active networked objects, which it keeps in step between the computers
// of a network game. On a client the layer also takes the host's say over an object it activates. Without
// a network layer no map is registered and objects stay their own authority.
class INetworkObjectMap
{
public:
    virtual void ActivateObject(NetworkControlledObject& part) = 0;
    // Also for a part that the map does not hold, and for one being deleted: only its identity counts then.
    virtual void DeactivateObject(NetworkControlledObject& part) = 0;
    // The part's network id changed from the previous one (0: none); a part being deleted drops its id.
    virtual void RegisterObject(NetworkControlledObject& part, uint32_t previousId)
    {
        static_cast<void>(part);
        static_cast<void>(previousId);
    }

    // A synchronised field of the part (id 0-254, at most 255 bytes) that goes with its next record; only
    // a host keeps it.
    virtual void SetSyncField(NetworkControlledObject& part, uint32_t id, std::span<const uint8_t> bytes)
    {
        static_cast<void>(part);
        static_cast<void>(id);
        static_cast<void>(bytes);
    }

protected:
    INetworkObjectMap() = default;
    ~INetworkObjectMap() = default;
};

// The network layer registers its map while it runs and clears the registration (null) when it stops.
void SetNetworkObjectMap(INetworkObjectMap* map);
INetworkObjectMap* GetNetworkObjectMap();

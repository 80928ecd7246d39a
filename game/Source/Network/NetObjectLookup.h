#pragma once

#include <cstdint>

class IMatterObject;

// The running mission's networked objects by network id, as the object registry keeps them; the game
// messages' receiver finds the objects they name through it.
class INetObjectLookup
{
public:
    virtual ~INetObjectLookup() = default;
    // Null for an id the registry does not hold.
    virtual IMatterObject* FindNetworkObject(uint32_t networkId) const = 0;
};

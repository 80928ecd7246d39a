#pragma once

// Whether this computer decides changes of the world: true unless it is a client of a running network
// game. The network object answers it; a game without one is its own authority.
class INetworkAuthority
{
public:
    virtual ~INetworkAuthority() = default;
    virtual bool IsAuthority() const = 0;
};

#pragma once

#include <cstdint>

namespace Corvath
{
class CInterface;
}

// The other computers see a hub player's menu move as it moves here: the network layer reports the
// pointers of the menus of this computer's players, and drives the menus of other computers' players with
// what their own computers report.
class IHubMenuMirror
{
public:
    virtual ~IHubMenuMirror() = default;

    // The interface of a player of this computer is reported for its slot until it stops.
    virtual void MirrorMenu(Corvath::CInterface& interface, int32_t slot) = 0;
    virtual void StopMirroring(Corvath::CInterface& interface, int32_t slot) = 0;
};

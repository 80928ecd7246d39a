#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvath
{
class CSimulation;
}

// What the game's region list needs of a region: its id, which orders the list. The regions themselves
// derive from it.
class IGameRegion
{
public:
    virtual ~IGameRegion() = default;
    virtual int32_t GetID() const = 0;
};

// Makes the region with an id in a game's physics world.
using GameRegionMaker =
    std::function<std::unique_ptr<IGameRegion>(int32_t id, Corvath::CSimulation& simulation)>;

inline int32_t IdOf(const IGameRegion& region)
{
    return region.GetID();
}

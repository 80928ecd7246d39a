#pragma once

#include <cstdint>
#include <span>

class IRunningMission;
class NetworkControlledObject;

// The network layer's factory of the kind "ship": rebuilds a ship from the creation record a host sent
// (kind and source as uint32, then x, y, z as floats, little-endian) under the network id. Kind 0 makes
// the definition of the source id, kind 1 clones the game's object of the source id. The new ship is
// placed at the record's point, holds one more reference for the network layer, and its network part is
// answered. Null, with an error logged, for a short record, a source of 0, another kind, a point that is
// not a number, or when the game makes no object.
NetworkControlledObject* CreateNetShip(IRunningMission& game, uint32_t networkId,
                                       std::span<const uint8_t> record);

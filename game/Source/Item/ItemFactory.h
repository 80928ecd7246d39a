#pragma once

#include <cstdint>
#include <span>

class IRunningMission;
class NetworkControlledObject;

// The network layer's factory of the kind "item": rebuilds an item from the creation record a host sent,
// its definition id (uint32, little-endian), under the network id. The ids '$$$0' to '$$$9' are coins:
// a copy of the mission's coin of that denomination, nothing when it has none. Any other id is made by
// the game's object manager. The new object holds one more reference for the network layer, and its
// network part is answered. Null, with an error logged, for a short record or when nothing is made.
NetworkControlledObject* CreateNetItem(IRunningMission& game, uint32_t networkId,
                                       std::span<const uint8_t> record);

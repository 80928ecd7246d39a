#pragma once

#include "Math/Vector3.h"

#include <optional>

class CGame;
class CGameRegion;
class IMatterObject;

// What the effects that place objects share: the centre a region offers, the move of an object's body, its
// AI restarted where it arrives and the pair of teleport bursts.

// The centre of the region's body (all three coordinates); none without a region or for one without a
// body (fewer than three points), which is neither moved nor a destination.
std::optional<Corvath::Vector3> RegionCentre(const CGameRegion* region);

// Moves the object's body to the destination and answers where it now is. A dynamic body moves in place;
// a static one leaves the game's simulation for a forced move and goes back when it was in. A networked
// object announces the teleport first. An object without a body stays where it is.
Corvath::Vector3 MoveObjectBody(CGame* game, IMatterObject& object, const Corvath::Vector3& destination);

// The object's AI pilot starts its script function again from where the object is; an object without a
// pilot stays without.
void ReapplyAI(IMatterObject& object);

// In a mission, the implosion where the object was and the explosion where it is now, both of the size,
// and, from the host, the message that shows them on the clients.
void ShowTeleportBursts(CGame* game, const Corvath::Vector3& from, const Corvath::Vector3& to, float size);

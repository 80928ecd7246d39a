#pragma once

#include <cstdint>

class CComponent;
class CPlayer;
class CPlayerShip;

// Why a component was not fitted into a socket of the ship's hull.
enum class EFitRefusal
{
    kNone,
    kNoSocket,  // no hull, or the hull has no such socket
    kWrongKind, // the socket does not take components of that kind
    kTooLarge,
    kElsewhere, // it cannot leave the socket it is equipped in
};

// The ship builder's rule for one socket, for the hub's own screens and the host's decision on another
// computer's request alike: the socket must take the component's kind and be at least its size. A null
// component empties the socket. Nothing changes when it is refused.
EFitRefusal FitComponent(CPlayerShip& ship, int32_t socket, CComponent* component);

// The builder's hull choice: a hull of the player's goes on the ship, which is then equipped from the
// inventory. False, with nothing changed, for a component that is no hull or the hull flown already.
bool EquipHull(CPlayer& player, CComponent& hull);

// The text the builder shows for a refusal; "" for none.
const char* FitRefusalNotice(EFitRefusal refusal);

#pragma once

#include "GameObject/MatterObject.h"

#include <array>

class CGame;
class IGameObject;
class CPlayerShip;
class IMatterObject;

// What the conditions read of objects and players.

// The shield as ships judge death by it, or with percent its fraction of the maximum times 100; 0 for an
// object that is not physical.
float ShieldReading(IGameObject& object, bool percent);
// The battery, or with percent its fraction of the maximum times 100; 0 for an object that is not
// physical.
float BatteryReading(IGameObject& object, bool percent);

// Whether the angle d (degrees) lies in the window from lo to hi (either order) once the window is moved
// by whole turns to start at or below d within one turn. False for NaN anywhere.
bool IsAngleBetween(float degrees, float lo, float hi);

// The ships of the players in play, in slot order (null past the last): those in slots 0 to 3 of the
// mission being played whose ship is alive. None without a core or without a mission being played.
using PlayerShips = std::array<IMatterObject*, 4>;
PlayerShips ShipsInPlay(const CGame* game);

// Whether the ship of some player in play is a player ship whose flag (moved, fired, used battery) is set.
using PlayerShipFlag = bool (CPlayerShip::*)() const;
bool AnyShipInPlayHas(const CGame* game, PlayerShipFlag flag);

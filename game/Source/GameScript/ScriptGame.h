#pragma once

#include "Math/Vector3.h"

#include <cstdint>

class ICharacter;
class IGameObject;
class IMatterObject;

// What the AI scripts' queries see of the game being played: its players, objects, camera and map. The
// campaign being played provides it; the defaults are those of a game without players, objects or map,
// played alone and so hosted here.
class IScriptGame
{
public:
    static constexpr int32_t kPlayerSlots = 4;

    // Seconds of game time of the current mission.
    virtual double GetMissionTime() const { return 0.0; }
    // The player of slot 0 to 3; null without one.
    virtual ICharacter* GetPlayer(int32_t) const { return nullptr; }
    // Whether the slot's player has a ship whose life value is above 0.
    virtual bool IsPlayerLive(int32_t) const { return false; }
    // Where the camera follows the slot's player.
    virtual Corvath::Vector3 GetPlayerPosition(int32_t) const { return {}; }
    // The player flying the object, when it is a player's ship; null otherwise.
    virtual ICharacter* GetPlayerOfShip(const IMatterObject&) const { return nullptr; }
    // The closest active object of the current mission to self (players' ships included), optionally only
    // those hostile to self's forces and only those within 7.5 degrees of self's heading; null when none.
    virtual IGameObject* FindClosestObject(IMatterObject&, bool /*hostileOnly*/, bool /*inFrontOnly*/) const
    {
        return nullptr;
    }
    virtual Corvath::Vector3 GetCameraLocation() const { return {}; }
    // The active camera's last motion in the play plane (x, y), not normalised.
    virtual Corvath::Vector3 GetCameraMotion() const { return {}; }
    // True when the current mission's map has no tile at the cell.
    virtual bool IsTileEmpty(int32_t, int32_t) const { return true; }
    virtual bool IsHost() const { return true; }

protected:
    IScriptGame() = default;
    ~IScriptGame() = default;
};

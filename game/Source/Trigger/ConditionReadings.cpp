/*
 * Turns game objects and the mission's players into the plain numbers and yes/no answers that
 * conditions compare. Both gauge readings go through AsPhysical and give 0 when it yields null.
 * The player flag test builds on the list of living ships, so the two agree on who is in play.
 */
#include "Trigger/ConditionReadings.h"

#include "Core/Core.h"
#include "Core/Game.h"
#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"
#include "PlayerShip/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// 1/360 as single precision holds it.
constexpr float kTurnsPerDegree = 0.0027777778f;
constexpr float kDegreesPerTurn = 360.0f;

} // namespace

float ShieldReading(IGameObject& object, const bool percent)
{
    const IMatterObject* const matter = AsPhysical(&object);
    if (matter == nullptr)
    {
        return 0.0f;
    }
    return percent ? matter->GetShieldFraction() * 100.0f : matter->ShipLifeValue();
}

float BatteryReading(IGameObject& object, const bool percent)
{
    const IMatterObject* const matter = AsPhysical(&object);
    if (matter == nullptr)
    {
        return 0.0f;
    }
    return percent ? matter->GetBatteryFraction() * 100.0f : matter->GetBattery();
}

bool IsAngleBetween(const float degrees, float lo, float hi)
{
    // Bounds of 350 and 10 become the wide span from 10 to 350; the short way through 0 has to be
    // given as 350 to 370.
    if (lo > hi)
    {
        std::swap(lo, hi);
    }
    // Whole turns in single precision: a huge or infinite bound gives a window that holds nothing.
    if (degrees < lo)
    {
        // Rounding up brings the start to or below the angle: for 10 and a window of 350 to 370,
        // 340/360 becomes 1 turn, giving -10 to 10.
        const float turns = std::ceil((lo - degrees) * kTurnsPerDegree);
        lo -= turns * kDegreesPerTurn;
        hi -= turns * kDegreesPerTurn;
    }
    else if (degrees > lo)
    {
        const float turns = std::floor((degrees - lo) * kTurnsPerDegree);
        lo += turns * kDegreesPerTurn;
        hi += turns * kDegreesPerTurn;
    }
    return lo <= degrees && degrees <= hi;
}

PlayerShips ShipsInPlay(const CGame* const game)
{
    PlayerShips ships{};
    const CCore* const core = game != nullptr ? game->GetCore() : nullptr;
    const CMission* const mission = core != nullptr ? core->GetCurrentMission() : nullptr;
    if (mission == nullptr)
    {
        return ships;
    }
    size_t count = 0;
    for (int32_t slot = 0; slot < static_cast<int32_t>(ships.size()); ++slot)
    {
        const IMissionPlayer* const player = mission->GetPlayer(slot);
        IMatterObject* const ship = player != nullptr ? player->GetShip() : nullptr;
        if (ship != nullptr && ship->IsAlive())
        {
            // Packed from the front: living ships in slots 1 and 3 alone land at 0 and 1.
            ships[count++] = ship;
        }
    }
    return ships;
}

bool AnyShipInPlayHas(const CGame* const game, const PlayerShipFlag flag)
{
    const PlayerShips ships = ShipsInPlay(game);
    return std::any_of(ships.begin(), ships.end(),
                       [flag](IMatterObject* const ship)
                       {
                           // A null entry casts to null, so the unused tail needs no check of its
                           // own.
                           const auto* const playerShip = dynamic_cast<const CPlayerShip*>(ship);
                           return playerShip != nullptr && (playerShip->*flag)();
                       });
}

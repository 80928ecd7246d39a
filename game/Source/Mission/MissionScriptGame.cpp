/*
 * Answers questions about whichever mission is current, such as its players, camera, tiles and
 * closest objects. The mission is fetched from m_CurrentMission anew in each query and not kept,
 * so a change of mission between two calls is picked up by itself. Without a mission the answers
 * are 0, null, false or a zero vector, except that a tile then counts as empty and this computer
 * as the host.
 */
#include "Mission/MissionScriptGame.h"

#include "AdventureCamera/CameraFocus.h"
#include "GameObject/MatterObject.h"
#include "Map/Map.h"
#include "Mission/Mission.h"
#include "Player/Character.h"

#include <utility>

CMissionScriptGame::CMissionScriptGame(MissionSource currentMission)
    : m_CurrentMission(std::move(currentMission))
{
}

double CMissionScriptGame::GetMissionTime() const
{
    const CMission* const mission = m_CurrentMission();
    return mission != nullptr ? mission->GetGameTime() : 0.0;
}

ICharacter* CMissionScriptGame::GetPlayer(const int32_t slot) const
{
    const CMission* const mission = m_CurrentMission();
    // The cast gives null both for a slot without a player and for a player that is not an
    // ICharacter.
    return mission != nullptr ? dynamic_cast<ICharacter*>(mission->GetPlayer(slot)) : nullptr;
}

bool CMissionScriptGame::IsPlayerLive(const int32_t slot) const
{
    const CMission* const mission = m_CurrentMission();
    const IMatterObject* const ship = mission != nullptr ? mission->GetPlayerShip(slot) : nullptr;
    // A ship whose life is exactly 0 no longer counts as live.
    return ship != nullptr && ship->ShipLifeValue() > 0.0f;
}

Corvath::Vector3 CMissionScriptGame::GetPlayerPosition(const int32_t slot) const
{
    const CMission* const mission = m_CurrentMission();
    IMissionPlayer* const player = mission != nullptr ? mission->GetPlayer(slot) : nullptr;
    const ICameraFocus* const focus = player != nullptr ? player->GetCameraFocus() : nullptr;
    // A player without a camera focus also gives the zero vector, which a caller cannot tell from
    // a player at the origin.
    return focus != nullptr ? focus->GetFocusPosition() : Corvath::Vector3{};
}

ICharacter* CMissionScriptGame::GetPlayerOfShip(const IMatterObject& ship) const
{
    const CMission* const mission = m_CurrentMission();
    // The mission is tested in the loop's condition, so without one the loop ends before its first
    // slot.
    for (int32_t slot = 0; mission != nullptr && slot < kPlayerSlots; ++slot)
    {
        // Ships are matched by address; an empty slot's null never equals the address of a real
        // ship.
        if (mission->GetPlayerShip(slot) == &ship)
        {
            // The result can still be null here, when the ship's player is not an ICharacter.
            return GetPlayer(slot);
        }
    }
    return nullptr;
}

IGameObject* CMissionScriptGame::FindClosestObject(IMatterObject& self, const bool hostileOnly,
                                                   const bool inFrontOnly) const
{
    const CMission* const mission = m_CurrentMission();
    if (mission == nullptr)
    {
        return nullptr;
    }
    const Corvath::Vector3 from = self.GetPosition();
    // The flag is negated because this argument has the opposite sense: hostileOnly = true passes
    // false. The object itself is handed over along with its position.
    return mission->FindClosestObject(from.x, from.y, from.z, &self, true, !hostileOnly, inFrontOnly);
}

Corvath::Vector3 CMissionScriptGame::GetCameraLocation() const
{
    CMission* const mission = m_CurrentMission();
    return mission != nullptr ? mission->GetCamera().m_Eye : Corvath::Vector3{};
}

Corvath::Vector3 CMissionScriptGame::GetCameraMotion() const
{
    const CMission* const mission = m_CurrentMission();
    return mission != nullptr ? mission->GetCameraMovement() : Corvath::Vector3{};
}

bool CMissionScriptGame::IsTileEmpty(const int32_t x, const int32_t y) const
{
    const CMission* const mission = m_CurrentMission();
    const CMap* const map = mission != nullptr ? mission->GetMap() : nullptr;
    // A missing map counts as empty, the same as a map with no tile at that place.
    return map == nullptr || map->PickTile(x, y, 0.0) == nullptr;
}

bool CMissionScriptGame::IsHost() const
{
    const CMission* const mission = m_CurrentMission();
    return mission == nullptr || mission->IsHosting();
}

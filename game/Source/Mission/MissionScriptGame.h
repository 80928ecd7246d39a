#pragma once

#include "GameScript/ScriptGame.h"

#include <functional>

class CMission;

// The mission being played as the AI scripts' queries see it: its players, objects, camera and map. The
// mission is asked for anew at every query, so that a mission that ended is never read; without one the
// queries see an empty game.
class CMissionScriptGame final : public IScriptGame
{
public:
    using MissionSource = std::function<CMission*()>;

    explicit CMissionScriptGame(MissionSource currentMission);

    double GetMissionTime() const override;
    ICharacter* GetPlayer(int32_t slot) const override;
    bool IsPlayerLive(int32_t slot) const override;
    Corvath::Vector3 GetPlayerPosition(int32_t slot) const override;
    ICharacter* GetPlayerOfShip(const IMatterObject& ship) const override;
    IGameObject* FindClosestObject(IMatterObject& self, bool hostileOnly, bool inFrontOnly) const override;
    Corvath::Vector3 GetCameraLocation() const override;
    Corvath::Vector3 GetCameraMotion() const override;
    bool IsTileEmpty(int32_t x, int32_t y) const override;
    bool IsHost() const override;

private:
    MissionSource m_CurrentMission;
};

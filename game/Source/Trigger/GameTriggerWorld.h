#pragma once

#include "Trigger/TriggerContext.h"

class CGame;

// A game as its triggers see it.
class CGameTriggerWorld : public ITriggerWorld
{
public:
    explicit CGameTriggerWorld(CGame& game) : m_Game(game) {}

    bool IsCampaign() const override;
    // The players' ships and the game's registered objects.
    IGameObject* GetPlayerShip(int slot) const override;
    uint32_t GetObjectCount() const override;
    IGameObject* GetObjectAt(uint32_t index) const override;
    void ClearVariableNetworkMarks() override;

private:
    CGame& m_Game;
};

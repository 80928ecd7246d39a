#pragma once

#include "Mission/TriggerOptionNames.h"

class CGame;

// The names a game knows for option ids: its variables, on-screen elements, objects and forces. Without a
// game nothing is named.
class CGameTriggerOptionNames : public ITriggerOptionNames
{
public:
    explicit CGameTriggerOptionNames(const CGame* game) : m_Game(game) {}

    std::optional<std::string> FindName(uint32_t kind, uint32_t id) const override;
    std::optional<SMissionSlotName> FindMissionSlot(uint32_t value) const override;

private:
    const CGame* m_Game;
};

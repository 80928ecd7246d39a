#pragma once

#include "Trigger/TriggerOptionNames.h"

class CGame;
class CSoundEffectManager;
class IBackdropSource;

// The names a game knows for option ids: its variables, timers, regions, on-screen elements, objects,
// object definitions, forces and triggers, a mission's objectives and camera paths, the paths, levels,
// components and mission slots of its campaign (the game itself, or the campaign whose mission it is), and
// the sound effects and backdrops of the program. Nothing is known without a game.
class CGameTriggerOptionNames : public ITriggerOptionNames
{
public:
    // The sound effects of the manager that exists and the backdrops of the game's core.
    explicit CGameTriggerOptionNames(const CGame* game);
    // Either source may be null: then nothing of it is named.
    CGameTriggerOptionNames(const CGame* game, const CSoundEffectManager* soundEffects,
                            const IBackdropSource* backdrops)
        : m_Game(game), m_SoundEffects(soundEffects), m_Backdrops(backdrops)
    {
    }

    std::optional<std::string> FindName(uint32_t kind, uint32_t id) const override;
    std::optional<SMissionSlotName> FindMissionSlot(uint32_t value) const override;

private:
    std::optional<std::string> FindGameThingName(uint32_t kind, uint32_t id) const;

    const CGame* m_Game;
    const CSoundEffectManager* m_SoundEffects;
    const IBackdropSource* m_Backdrops;
};

#pragma once

#include "Trigger/TriggerContext.h"

class CGame;
class ICoreNetwork;

// Whether this computer hosts the game being played: the network layer's hosting flag, which every
// campaign started here sets, also one played alone. False without a network layer.
bool HostsGame(const ICoreNetwork* network);

// The reporter of a game's networked triggers: their effects run only where the game is hosted, so that
// a mission played without a hosted game (the main menu's demonstration) or on a client runs none.
class CHostingReporter : public ITriggerFiringReporter
{
public:
    explicit CHostingReporter(const CGame& game) : m_Game(game) {}

    bool ReportTriggerFired(int32_t triggerId, IGameObject* target,
                            const std::vector<SVariable*>& variables) override;

private:
    const CGame& m_Game;
};

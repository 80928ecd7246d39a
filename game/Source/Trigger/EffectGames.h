#pragma once

#include "GameObject/MatterObject.h"

class CGame;
class CMission;

// What the effects ask of the game and the objects they act on.

// The mission the game is; null for a campaign and without a game.
CMission* AsMission(CGame* game);

// The object as a physical object that is still in play (alive); null for any other. An effect keeps the
// objects it resolved even after they left the game: their bodies must not go back into a simulation.
IMatterObject* AsLivePhysical(IGameObject* object);

// Takes the body of a living object out of the game's simulation for a change that needs it outside, and
// puts it back afterwards only when it was in: a body the game keeps out stays out.
class CBodyOutOfWorld
{
public:
    CBodyOutOfWorld(CGame* game, IMatterObject& object);
    ~CBodyOutOfWorld();
    CBodyOutOfWorld(const CBodyOutOfWorld&) = delete;
    CBodyOutOfWorld& operator=(const CBodyOutOfWorld&) = delete;

private:
    CGame* const m_Game;
    IMatterObject& m_Object;
    bool m_WasInWorld = false;
};

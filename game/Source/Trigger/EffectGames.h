#pragma once

class CGame;
class CMission;
class IGameObject;
class IMatterObject;

// What the effects ask of the game and the objects they act on.

// The mission the game is; null for a campaign and without a game.
CMission* AsMission(CGame* game);
// The object when it is physical (it has a body and its type tag says so); null otherwise.
IMatterObject* AsPhysical(IGameObject* object);

#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects that end an object or change a door. The object is the resolved Object option, else the
// target.

// Any object leaves the game (life state 0); a ship does what its removal asks of it.
class CEffectRemoveUnit final : public TResolvingEffect<CEffectRemoveUnit>
{
public:
    CEffectRemoveUnit();
    void Execute(IGameObject* target) override;
};

// A ship, player ship or door loses its whole shield, shown: a ship then dies as in combat, while a door
// makes no death check and stays. An item is removed. Other objects are left alone.
class CEffectKillUnit final : public TResolvingEffect<CEffectKillUnit>
{
public:
    CEffectKillUnit();
    void Execute(IGameObject* target) override;
};

// A door opens, closes or toggles as its State Change option says; other objects are left alone.
class CEffectSetEntityState final : public TResolvingEffect<CEffectSetEntityState>
{
public:
    CEffectSetEntityState();
    void Execute(IGameObject* target) override;
};

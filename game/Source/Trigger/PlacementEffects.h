#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects that copy objects into a region and teleport objects. A copy or a teleport shows the
// teleport bursts (an implosion where the object was, an explosion where it arrives, of the object's burst
// size) only for an object that is visible and has no ghost bits; the host then tells the clients. A
// region without a body is no destination, and an object that left the game is neither copied nor moved.

// A copy of the object (the resolved one, else the target; physical) at the region's centre, its AI
// restarted there. Nothing once the game holds its most objects.
class CEffectCreateDuplicateUnitAt final : public TResolvingEffect<CEffectCreateDuplicateUnitAt>
{
public:
    CEffectCreateDuplicateUnitAt();
    void Execute(IGameObject* target) override;
};

// A copy of each ship and door (not player ships) that touched the first region, moved by the offset
// from its centre to the second region's centre; the target is not used.
class CEffectCreateDuplicateUnitsInRegion final : public TResolvingEffect<CEffectCreateDuplicateUnitsInRegion>
{
public:
    CEffectCreateDuplicateUnitsInRegion();
    void Execute(IGameObject* target) override;
};

// The object (the resolved one, else the target; physical) to the region's centre, its AI restarted. An
// object shows the bursts at most once in 0.1 s of game time.
class CEffectMoveObjectToRegion final : public TResolvingEffect<CEffectMoveObjectToRegion>
{
public:
    CEffectMoveObjectToRegion();
    void Execute(IGameObject* target) override;
};

// The object by (dx, dy) from where its body is, its AI restarted; the bursts show at every move.
class CEffectMoveObjectByValue final : public TResolvingEffect<CEffectMoveObjectByValue>
{
public:
    CEffectMoveObjectByValue();
    void Execute(IGameObject* target) override;
};

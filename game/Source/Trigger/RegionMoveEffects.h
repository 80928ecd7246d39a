#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects that move a region's body, so that its centre lands on a point in x and y (z is kept). The
// outline's points stay as the editor made them. A region without a body is neither moved nor a place to
// move to.

// Onto the body of the object (the resolved one, else the target; physical).
class CEffectMoveRegionToEntity final : public TResolvingEffect<CEffectMoveRegionToEntity>
{
public:
    CEffectMoveRegionToEntity();
    void Execute(IGameObject* target) override;
};

// Onto the second region's centre.
class CEffectMoveRegionToRegion final : public TResolvingEffect<CEffectMoveRegionToRegion>
{
public:
    CEffectMoveRegionToRegion();
    void Execute(IGameObject* target) override;
};

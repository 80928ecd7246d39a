#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on an object's ghost mask (any object; the resolved Object option, else the target). A
// ghosted physical object's body collides with nothing: category 4096, mask 0.

// The Ghost option's value becomes the whole mask.
class CEffectChangeEntityGhost final : public TResolvingEffect<CEffectChangeEntityGhost, true>
{
public:
    CEffectChangeEntityGhost();
    void Execute(IGameObject* target) override;
};

// The option's value is a bit number n: bit n - 1 is set, or cleared; none for n outside 1 to 32.
class CEffectAddEntityGhost final : public TResolvingEffect<CEffectAddEntityGhost, true>
{
public:
    CEffectAddEntityGhost();
    void Execute(IGameObject* target) override;
};

class CEffectSubtractEntityGhost final : public TResolvingEffect<CEffectSubtractEntityGhost, true>
{
public:
    CEffectSubtractEntityGhost();
    void Execute(IGameObject* target) override;
};

#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on the backdrop of the game's map, by the backdrop id of the option; nothing without a map.
// Neither uses the target.

// Switches at once.
class CEffectSetBackdrop final : public TResolvingEffect<CEffectSetBackdrop>
{
public:
    CEffectSetBackdrop();
    void Execute(IGameObject* target) override;
};

// Fades the new backdrop in over the current one.
class CEffectFadeBackdrop final : public TResolvingEffect<CEffectFadeBackdrop>
{
public:
    CEffectFadeBackdrop();
    void Execute(IGameObject* target) override;
};

#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on an object's AI pilot and its activation. The object is the resolved Object option, else
// the target.

// A physical object's pilot runs the AI option's script function; "Invalid" takes the pilot away.
class CEffectSwapAI final : public TResolvingEffect<CEffectSwapAI, true>
{
public:
    CEffectSwapAI();
    void Execute(IGameObject* target) override;
};

// Whether the game activates the object by its distance to the view.
class CEffectSetAIActivation final : public TResolvingEffect<CEffectSetAIActivation>
{
public:
    CEffectSetAIActivation();
    void Execute(IGameObject* target) override;
};

// Activates or deactivates an object in play that the game does not activate on its own (auto activation
// off); its body leaves the game's simulation for the change and goes back when it was in.
class CEffectSetActivateManualAI final : public TResolvingEffect<CEffectSetActivateManualAI>
{
public:
    CEffectSetActivateManualAI();
    void Execute(IGameObject* target) override;
};

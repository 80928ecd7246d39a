#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on the game's lights. Each takes red, green and blue from its three options: a component
// above 1 is read on the 0 to 255 scale, one of at most 1 as it is; the result is held to 0..1, so that
// no channel wraps round its byte. Neither uses the target.

// The ambient colour, packed as ARGB with alpha 255.
class CEffectAmbientLightColor final : public TResolvingEffect<CEffectAmbientLightColor>
{
public:
    CEffectAmbientLightColor();
    void Execute(IGameObject* target) override;
};

// The colour of the directional light, alpha 1.
class CEffectDirectionalLightColor final : public TResolvingEffect<CEffectDirectionalLightColor>
{
public:
    CEffectDirectionalLightColor();
    void Execute(IGameObject* target) override;
};

// One component on the 0..1 scale; not a number gives 0.
float LightComponent(float value);

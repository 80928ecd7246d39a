#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on what is heard, in missions and campaigns alike; neither uses the target.

// Plays the sound effect the option named when play started, without a position; an id no sound set held
// plays nothing.
class CEffectPlayEffect final : public TResolvingEffect<CEffectPlayEffect>
{
public:
    CEffectPlayEffect();
    void Execute(IGameObject* target) override;
};

// Stops the music that plays and lets its stream go.
class CEffectStopMusic final : public TResolvingEffect<CEffectStopMusic>
{
public:
    CEffectStopMusic();
    void Execute(IGameObject* target) override;
};

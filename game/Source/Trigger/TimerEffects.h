#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on one of the game's timers. Each acts on the timer its option names when play starts and
// does nothing when no timer had that id; none uses the target.

// Stops the timer and gives it the value as its duration in seconds; it runs again only once started.
class CEffectSetTimer final : public TResolvingEffect<CEffectSetTimer>
{
public:
    CEffectSetTimer();
    // A duration that is not a number (a variable made so by inf - inf) would be due at no time the clock
    // ever reaches and keep every later timer of the game from running out: it counts as 0, logged.
    void Execute(IGameObject* target) override;
};

// The due time stays, so the time left keeps falling while paused.
class CEffectPauseTimer final : public TResolvingEffect<CEffectPauseTimer>
{
public:
    CEffectPauseTimer();
    void Execute(IGameObject* target) override;
};

class CEffectStopTimer final : public TResolvingEffect<CEffectStopTimer>
{
public:
    CEffectStopTimer();
    void Execute(IGameObject* target) override;
};

// A running timer is left alone.
class CEffectStartTimer final : public TResolvingEffect<CEffectStartTimer>
{
public:
    CEffectStartTimer();
    void Execute(IGameObject* target) override;
};

// Clears the timer's run-out state, so that the conditions on it no longer hold.
class CEffectResetTimer final : public TResolvingEffect<CEffectResetTimer>
{
public:
    CEffectResetTimer();
    void Execute(IGameObject* target) override;
};

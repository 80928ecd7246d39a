#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on what a mission shows on screen besides the world: a message on the message console and
// the game elements. In a campaign they do nothing; none uses the target.

// The text for the value in seconds; 0 or less takes the console's default time.
class CEffectDisplayMessage final : public TResolvingEffect<CEffectDisplayMessage>
{
public:
    CEffectDisplayMessage();
    void Execute(IGameObject* target) override;
};

// Shows or hides the element the option names; nothing when it did not resolve.
class CEffectSetElementVisible final : public TResolvingEffect<CEffectSetElementVisible, true>
{
public:
    CEffectSetElementVisible();
    void Execute(IGameObject* target) override;
};

// Shows or hides every element the game has when it runs, in the game's order.
class CEffectSetElementsVisible final : public TResolvingEffect<CEffectSetElementsVisible, true>
{
public:
    CEffectSetElementsVisible();
    void Execute(IGameObject* target) override;
};

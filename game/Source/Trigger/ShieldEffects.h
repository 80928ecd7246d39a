#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on an object's shield and battery: their values, the shield's maximum and the infinite
// flags. The object is the resolved Object option, else the target; only a physical object changes. Under
// Style "Percent" a value is a percentage of the maximum. Setting clamps to 0..maximum; adding ignores 0
// and a loss while the value is infinite. "show" puts the bar on screen.

// The shield to a value or percentage, not shown.
class CEffectSetShield final : public TResolvingEffect<CEffectSetShield>
{
public:
    CEffectSetShield();
    void Execute(IGameObject* target) override;
};

// The shield to that of a source object (option 3, else the target): its shield, or its fraction under
// "Percent"; 0 without a physical source. Not shown.
class CEffectSetShieldObject final : public TResolvingEffect<CEffectSetShieldObject>
{
public:
    CEffectSetShieldObject();
    void Execute(IGameObject* target) override;
};

// A shield change as a weapon hit makes it, from the object's own position (a running total below 1), or
// a percentage of the maximum; shown.
class CEffectAddShield final : public TResolvingEffect<CEffectAddShield>
{
public:
    CEffectAddShield();
    void Execute(IGameObject* target) override;
};

class CEffectSetBattery final : public TResolvingEffect<CEffectSetBattery>
{
public:
    CEffectSetBattery();
    void Execute(IGameObject* target) override;
};

class CEffectAddBattery final : public TResolvingEffect<CEffectAddBattery>
{
public:
    CEffectAddBattery();
    void Execute(IGameObject* target) override;
};

// The base stats' maximum shield becomes the value, at least 1; a shield above the new maximum is cut to
// it (shown).
class CEffectSetMaxShield final : public TResolvingEffect<CEffectSetMaxShield>
{
public:
    CEffectSetMaxShield();
    void Execute(IGameObject* target) override;
};

// The same with the maximum multiplied by the value, at least 1: a factor below 1 keeps the maximum.
class CEffectMultiplyMaxShield final : public TResolvingEffect<CEffectMultiplyMaxShield>
{
public:
    CEffectMultiplyMaxShield();
    void Execute(IGameObject* target) override;
};

class CEffectSetInvincibility final : public TResolvingEffect<CEffectSetInvincibility>
{
public:
    CEffectSetInvincibility();
    void Execute(IGameObject* target) override;
};

class CEffectSetBatteryState final : public TResolvingEffect<CEffectSetBatteryState>
{
public:
    CEffectSetBatteryState();
    void Execute(IGameObject* target) override;
};

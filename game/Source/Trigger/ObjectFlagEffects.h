#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on a physical object's flags, forces, dynamics and motion. The object is the resolved
// Object option, else the target; other objects are left alone.

// Shows or hides the object; it appears or disappears with a burst while a mission runs and it is not
// ghosted.
class CEffectSetVisibility final : public TResolvingEffect<CEffectSetVisibility, true>
{
public:
    CEffectSetVisibility();
    void Execute(IGameObject* target) override;
};

// Whether a gravity beam can grab the object.
class CEffectSetEntityGravity final : public TResolvingEffect<CEffectSetEntityGravity, true>
{
public:
    CEffectSetEntityGravity();
    void Execute(IGameObject* target) override;
};

// Whether the players' weapons may lock on to the object.
class CEffectSetAllowLockOn final : public TResolvingEffect<CEffectSetAllowLockOn, true>
{
public:
    CEffectSetAllowLockOn();
    void Execute(IGameObject* target) override;
};

// The object's own forces become the option's mask (forces 1 to 8). Unless a gravity beam holds it, its
// forces in effect do so at once; a held object returns to them when the last beam lets go.
class CEffectChangeEntityForce final : public TResolvingEffect<CEffectChangeEntityForce>
{
public:
    CEffectChangeEntityForce();
    void Execute(IGameObject* target) override;
};

// The dynamic flag and the body's motion follow the switch. The body leaves the game's simulation for the
// change and goes back into it, only for an object still in play whose body was in it.
class CEffectSetEntityDynamic final : public TResolvingEffect<CEffectSetEntityDynamic, true>
{
public:
    CEffectSetEntityDynamic();
    void Execute(IGameObject* target) override;
};

// The impulse (x, y) given to the body of an object still in play at its mass centre: its velocity changes
// by the impulse over its mass. A static body does not move.
class CEffectApplyImpulseToEntity final : public TResolvingEffect<CEffectApplyImpulseToEntity>
{
public:
    CEffectApplyImpulseToEntity();
    void Execute(IGameObject* target) override;
};

#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on a mission's projectiles. In a campaign they do nothing; neither uses the target.

// The factor by which the players' ships multiply the damage hostile projectiles do them: the value of
// its option (the mission starts with 1).
class CEffectSetProjectileDamage final : public TResolvingEffect<CEffectSetProjectileDamage>
{
public:
    CEffectSetProjectileDamage();
    void Execute(IGameObject* target) override;
};

// Every projectile among the objects that touched the region ends at its next update; ships, items and
// the other objects there are left alone.
class CEffectRemoveProjectilesAt final : public TResolvingEffect<CEffectRemoveProjectilesAt>
{
public:
    CEffectRemoveProjectilesAt();
    void Execute(IGameObject* target) override;
};

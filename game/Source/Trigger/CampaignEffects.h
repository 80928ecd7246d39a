#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects of a campaign's own triggers that open up its map and its shop: they act on the level, path
// or component definition their first option names in the campaign, and do nothing when it names none.
// None uses the target.

// Hidden switches the level's node markers off, Visible on.
class CEffectChangeLevelState final : public TResolvingEffect<CEffectChangeLevelState>
{
public:
    CEffectChangeLevelState();
    void Execute(IGameObject* target) override;
};

// The path's curve and colour follow the new state.
class CEffectChangePathState final : public TResolvingEffect<CEffectChangePathState>
{
public:
    CEffectChangePathState();
    void Execute(IGameObject* target) override;
};

// The shop offers the component or not; shops already open show the change at once.
class CEffectSetCampaignComponentAvailable final
    : public TResolvingEffect<CEffectSetCampaignComponentAvailable>
{
public:
    CEffectSetCampaignComponentAvailable();
    void Execute(IGameObject* target) override;
};

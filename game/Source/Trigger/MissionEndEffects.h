#pragma once

#include "Trigger/ResolvingEffect.h"

// End the mission with success or failure; the mission decides whether it can still end. In a campaign
// they do nothing; neither uses the target.
class CEffectMissionVictory final : public TResolvingEffect<CEffectMissionVictory>
{
public:
    CEffectMissionVictory();
    void Execute(IGameObject* target) override;
};

class CEffectMissionDefeat final : public TResolvingEffect<CEffectMissionDefeat>
{
public:
    CEffectMissionDefeat();
    void Execute(IGameObject* target) override;
};

#pragma once

#include "Trigger/ResolvingEffect.h"

#include <string>

// The effects on one of the game's objectives, in missions and campaigns alike; each does nothing when
// the objective did not resolve and none uses the target.

// Sets the complete flag to the switch. An objective that a mission's trigger completes announces it on
// the message console first; a campaign's objectives complete without a message.
class CEffectChangeObjectiveCompleteState final : public TResolvingEffect<CEffectChangeObjectiveCompleteState>
{
public:
    static constexpr size_t kMaxMessageLength = 511;

    CEffectChangeObjectiveCompleteState();
    void Execute(IGameObject* target) override;
};

class CEffectChangeObjectiveActiveState final : public TResolvingEffect<CEffectChangeObjectiveActiveState>
{
public:
    CEffectChangeObjectiveActiveState();
    void Execute(IGameObject* target) override;
};

class CEffectChangeObjectiveSecretState final : public TResolvingEffect<CEffectChangeObjectiveSecretState>
{
public:
    CEffectChangeObjectiveSecretState();
    void Execute(IGameObject* target) override;
};

// "OBJECTIVE COMPLETE: " in green and the name in blue, cut to the console's length.
std::string ObjectiveCompleteMessage(const std::string& name);

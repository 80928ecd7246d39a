#pragma once

#include "Trigger/ResolvingEffect.h"

// The base of the effect classes whose actions are not written yet: they have their options and format,
// resolve what their options name and answer the networking questions, but executing them does nothing.
template <typename Self, bool Networked = false>
class TPendingEffect : public TResolvingEffect<Self, Networked>
{
public:
    void Execute(IGameObject* /*target*/) override {}

protected:
    using TResolvingEffect<Self, Networked>::TResolvingEffect;
};

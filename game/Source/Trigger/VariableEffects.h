#pragma once

#include "Core/GameVariable.h"
#include "Trigger/ResolvingEffect.h"

#include <vector>

// The effects that write one of the game's variables. Nothing happens when the written variable did not
// resolve; after each write the mission's elements that show the variable show its new value.

// An effect that writes the variable of option Written: its trigger is networked exactly when that
// variable is, and rather than reporting what it reads it marks the variable it writes networked.
template <typename Self, size_t Written> class TVariableWriterEffect : public TResolvingEffect<Self>
{
public:
    bool NeedsNetworking() const override
    {
        const SVariable* const written = this->GetResolvedVariable(Written);
        return written != nullptr && written->m_Networked;
    }
    void CollectVariables(std::vector<SVariable*>& /*variables*/) override
    {
        if (SVariable* const written = this->GetResolvedVariable(Written))
        {
            written->m_Networked = true;
        }
    }

protected:
    using TResolvingEffect<Self>::TResolvingEffect;

    // Stores the value in the written variable and refreshes the texts that show it.
    void Write(float value) const;
};

// The money of the object (the resolved one, else the target; it must be physical): only a player ship
// has money. 0 without such an object.
class CEffectSetVariableToMoney final : public TVariableWriterEffect<CEffectSetVariableToMoney, 0>
{
public:
    CEffectSetVariableToMoney();
    void Execute(IGameObject* target) override;
};

class CEffectSetVariableToValue final : public TVariableWriterEffect<CEffectSetVariableToValue, 0>
{
public:
    CEffectSetVariableToValue();
    void Execute(IGameObject* target) override;
};

class CEffectAddValueToVariable final : public TVariableWriterEffect<CEffectAddValueToVariable, 1>
{
public:
    CEffectAddValueToVariable();
    void Execute(IGameObject* target) override;
};

class CEffectSubtractValueFromVariable final
    : public TVariableWriterEffect<CEffectSubtractValueFromVariable, 1>
{
public:
    CEffectSubtractValueFromVariable();
    void Execute(IGameObject* target) override;
};

// A value from the lower bound up to, not including, the higher one (the bound itself when they are
// equal). It is drawn from the synchronised stream by its trigger's id and the trigger's count of draws,
// so that every computer replaying the networked trigger stores the same value.
class CEffectRandomizeVariableValue final : public TResolvingEffect<CEffectRandomizeVariableValue, true>
{
public:
    CEffectRandomizeVariableValue();
    void Execute(IGameObject* target) override;
};

// The written value of a draw r in [0, 1) between the bounds a and b, in either order: below the higher
// bound even where the sum would round up to it.
float DrawBetween(float a, float b, float r);

/*
 * Computes the values that effects store in game variables. Each Execute reads its options by
 * index, and the stored value ends in WriteVariable, which also refreshes the mission's texts. The
 * set, add and subtract effects get there through Write, which uses the option named by their
 * Written parameter; the randomizing effect calls WriteVariable itself. The order of the options
 * in a constructor must therefore match the indices used in Execute and in the class declaration.
 */
#include "Trigger/VariableEffects.h"

#include "Core/GameVariable.h"
#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"
#include "Trigger/SyncedDraws.h"
#include "Trigger/TriggerSet.h"

#include <algorithm>
#include <cmath>

namespace
{

void WriteVariable(CGame* const game, SVariable& variable, const float value)
{
    // Stored before the refresh, so that the texts pick up the new value.
    variable.m_Value = value;
    if (CMission* const mission = AsMission(game))
    {
        mission->RefreshVariableTexts(variable);
    }
}

// The draws of the game's triggers; a part outside a game draws from draws of its own.
CSyncedDraws& DrawsOf(const CGame* const game)
{
    if (game != nullptr && game->GetTriggerSet() != nullptr)
    {
        return game->GetTriggerSet()->GetDraws();
    }
    // One stream shared by all parts without a game's trigger set, so their draws advance it
    // together.
    static CSyncedDraws unowned;
    return unowned;
}

} // namespace

// Defined here and not in the header, so a writer effect in another source file could not link
// against it without an instantiation here.
template <typename Self, size_t Written>
void TVariableWriterEffect<Self, Written>::Write(const float value) const
{
    if (SVariable* const written = this->GetResolvedVariable(Written))
    {
        WriteVariable(this->m_Game, *written, value);
    }
}

CEffectSetVariableToMoney::CEffectSetVariableToMoney()
    : TVariableWriterEffect({kOptionVariable, kOptionObject}, "Set {} to {}'s Money")
{
}

void CEffectSetVariableToMoney::Execute(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOr(1, target));
    // Signed: a player who was made to pay more than held owes money, which is not some four billion.
    Write(object != nullptr ? static_cast<float>(object->GetMoney()) : 0.0f);
}

CEffectSetVariableToValue::CEffectSetVariableToValue()
    : TVariableWriterEffect({kOptionVariable, kOptionConstantOrVariable}, "Set {} to {}")
{
}

void CEffectSetVariableToValue::Execute(IGameObject* /*target*/)
{
    Write(ValueOfOption(1));
}

// The value is option 0 and the variable option 1, following the sentence, which is why Written is
// 1 for this class.
CEffectAddValueToVariable::CEffectAddValueToVariable()
    : TVariableWriterEffect({kOptionConstantOrVariable, kOptionVariable}, "Add {} to {}")
{
}

void CEffectAddValueToVariable::Execute(IGameObject* /*target*/)
{
    if (const SVariable* const written = GetResolvedVariable(1))
    {
        Write(written->m_Value + ValueOfOption(0));
    }
}

CEffectSubtractValueFromVariable::CEffectSubtractValueFromVariable()
    : TVariableWriterEffect({kOptionConstantOrVariable, kOptionVariable}, "Subtract {} from {}")
{
}

void CEffectSubtractValueFromVariable::Execute(IGameObject* /*target*/)
{
    if (const SVariable* const written = GetResolvedVariable(1))
    {
        // The variable comes first: 3 less 10 stores -7, as nothing here stops at zero.
        Write(written->m_Value - ValueOfOption(0));
    }
}

CEffectRandomizeVariableValue::CEffectRandomizeVariableValue()
    : TResolvingEffect({kOptionVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                       "Randomize {} between {} and {}")
{
}

void CEffectRandomizeVariableValue::Execute(IGameObject* /*target*/)
{
    SVariable* const written = GetResolvedVariable(0);
    if (written == nullptr)
    {
        return;
    }
    // Drawn once per execution even when the bounds are equal, so the trigger's count of draws
    // does not depend on their values.
    const float r = DrawsOf(m_Game).Next(GetTriggerId());
    WriteVariable(m_Game, *written, DrawBetween(ValueOfOption(1), ValueOfOption(2), r));
}

float DrawBetween(const float a, const float b, const float r)
{
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    const float value = low + r * (high - low);
    // With bounds 1 and 2 and r 0.99999994 the float sum rounds up to 2, and the next float below
    // is returned instead. Equal bounds skip this step and return the bound.
    return value >= high && high > low ? std::nextafter(high, low) : value;
}

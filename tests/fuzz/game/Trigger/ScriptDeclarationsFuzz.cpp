// Any bytes as the game data's declarations of script-defined conditions and effects: the script runs in
// the registry's sandbox, every row it declares makes a part whose every call returns, and no part holds
// more options than a script may give it.

#include "FuzzMemoryBound.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/CustomLuaRegistry.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/ScriptPartTable.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace
{

// Aborting, rather than returning an error, is what makes the fuzzing engine count the input as a
// crash and keep it.
void Fail(const char* what)
{
    std::fprintf(stderr, "script_declarations_fuzz: %s\n", what);
    std::abort();
}

// Works on conditions and effects alike, as both offer GetOptionCount and GetString.
template <typename Part> void CheckOptions(const Part& part)
{
    if (part.GetOptionCount() > kMaxScriptOptions)
    {
        Fail("a part holds more options than a script may give it");
    }
    // The text itself is not judged; the call is made only to see that it returns.
    static_cast<void>(part.GetString());
}

// Plays the rows from index from to the end of one list: with 4 rows before the script and 6
// after, rows 4 and 5. A list that did not grow plays nothing.
void PlayConditions(bool campaign, size_t from)
{
    const auto rows = CustomLuaRegistry::Instance().ConditionRows(campaign);
    for (size_t i = from; i < rows.size(); ++i)
    {
        const std::unique_ptr<ICondition> condition(CreateCondition(rows[i].m_Id, campaign, nullptr));
        // The null test must stay first, since GetType is called on the result.
        if (condition == nullptr || condition->GetType() != rows[i].m_Id)
        {
            Fail("a declared condition row makes no condition of its id");
        }
        CheckOptions(*condition);
        condition->Prepare();
        condition->Check(nullptr);
        condition->Reset();
        // Destroyed before the condition it was copied from, so both destructors run in every
        // round.
        const std::unique_ptr<ICondition> clone(condition->Clone());
    }
}

// The same walk for effects, with Execute in place of Check and no Reset.
void PlayEffects(bool campaign, size_t from)
{
    const auto rows = CustomLuaRegistry::Instance().EffectRows(campaign);
    for (size_t i = from; i < rows.size(); ++i)
    {
        const std::unique_ptr<IEffect> effect(CreateEffect(rows[i].m_Id, campaign, nullptr));
        if (effect == nullptr || effect->GetTypeId() != rows[i].m_Id)
        {
            Fail("a declared effect row makes no effect of its id");
        }
        CheckOptions(*effect);
        effect->Prepare();
        effect->Execute(nullptr);
        const std::unique_ptr<IEffect> clone(effect->Clone());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The script state may hold its whole memory cap, whatever the size of the script.
    const FuzzMemoryBound memory(size, FuzzMemoryBound::kDefaultMultiple,
                                 FuzzMemoryBound::kDefaultAllowance + CScriptPartState::kMemoryLimit);
    CustomLuaRegistry& registry = CustomLuaRegistry::Instance();
    // Counted before the script runs, so that only rows added by this input are played. Index 0 is
    // the mission list and 1 the campaign list, as in the loop below.
    size_t conditions[2] = {registry.ConditionRows(false).size(), registry.ConditionRows(true).size()};
    size_t effects[2] = {registry.EffectRows(false).size(), registry.EffectRows(true).size()};
    // The view carries its length, so the bytes need no terminator and may contain NULs.
    registry.RunDeclarations(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const bool campaign : {false, true})
    {
        // The limit is tested against the whole list, including rows that were there before this
        // input.
        if (registry.ConditionRows(campaign).size() > CustomLuaRegistry::kMaxRows ||
            registry.EffectRows(campaign).size() > CustomLuaRegistry::kMaxRows)
        {
            Fail("more rows than a list holds");
        }
        PlayConditions(campaign, conditions[campaign ? 1 : 0]);
        PlayEffects(campaign, effects[campaign ? 1 : 0]);
    }
    return 0;
}

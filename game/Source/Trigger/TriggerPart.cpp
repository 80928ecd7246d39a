/*
 * Answers questions about the options of conditions and effects, copies their values, describes
 * them as text and makes the clones that scripts hold. ICondition and IEffect pass their option
 * vectors to the same helpers, so both follow the same rules. Variables are looked up through
 * m_Game each time they are asked for, not remembered here.
 */
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"

#include "Core/GameVariable.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerDescription.h"

#include <algorithm>
#include <memory>

namespace
{

bool AnyUsesCurrentObject(const std::vector<CTriggerOption>& options)
{
    return std::any_of(options.begin(), options.end(),
                       [](const CTriggerOption& option) { return option.UsesCurrentObject(); });
}

// A part without options counts as fully set, since all_of holds for an empty range.
bool AllSet(const std::vector<CTriggerOption>& options)
{
    return std::all_of(options.begin(), options.end(),
                       [](const CTriggerOption& option) { return option.m_Set; });
}

} // namespace

bool ICondition::UsesCurrentObject() const
{
    return AnyUsesCurrentObject(m_Options);
}

bool ICondition::AreOptionsSet() const
{
    return AllSet(m_Options);
}

bool IEffect::UsesCurrentObject() const
{
    return AnyUsesCurrentObject(m_Options);
}

bool IEffect::AreOptionsSet() const
{
    return AllSet(m_Options);
}

namespace
{

// Copies pairwise up to the shorter list and never changes the length of the target: with three
// options to fill and two given, the third keeps its value. Assignment also copies m_Type, so
// callers compare the part types first.
bool CopyOptionValues(std::vector<CTriggerOption>& to, const std::vector<CTriggerOption>& from)
{
    for (size_t i = 0; i < to.size() && i < from.size(); ++i)
    {
        to[i] = from[i];
    }
    return true;
}

} // namespace

ICondition* ICondition::CloneForScript()
{
    ICondition* const clone = Clone();
    if (clone != nullptr)
    {
        // Ownership moves into m_ScriptClones here; the raw pointer returned is only borrowed, and
        // the caller must not delete it.
        m_ScriptClones.Adopt(std::unique_ptr<ICondition>(clone), clone->m_ScriptClones);
    }
    return clone;
}

bool ICondition::CopyFrom(const ICondition& other)
{
    if (other.GetType() != GetType())
    {
        return false;
    }
    m_Format = other.m_Format;
    return CopyOptionValues(m_Options, other.m_Options);
}

std::string ICondition::GetString() const
{
    return DescribeTriggerPart(m_Format, m_Options, m_Game);
}

bool ICondition::ReadsNetworkedVariable() const
{
    return std::any_of(m_Options.begin(), m_Options.end(),
                       [this](const CTriggerOption& option)
                       {
                           const SVariable* const variable = FindReadVariable(m_Game, option);
                           return variable != nullptr && variable->m_Networked;
                       });
}

IEffect* IEffect::CloneForScript()
{
    IEffect* const clone = Clone();
    if (clone != nullptr)
    {
        m_ScriptClones.Adopt(std::unique_ptr<IEffect>(clone), clone->m_ScriptClones);
    }
    return clone;
}

bool IEffect::CopyFrom(const IEffect& other)
{
    if (other.GetTypeId() != GetTypeId())
    {
        return false;
    }
    m_Format = other.m_Format;
    return CopyOptionValues(m_Options, other.m_Options);
}

std::string IEffect::GetString() const
{
    return DescribeTriggerPart(m_Format, m_Options, m_Game);
}

// Adds to the caller's list without clearing it, so one list can gather from several effects.
// Networked variables are left out, and a variable read by two options is added once.
void IEffect::CollectVariables(std::vector<SVariable*>& variables)
{
    for (const CTriggerOption& option : m_Options)
    {
        SVariable* const variable = FindReadVariable(m_Game, option);
        if (variable != nullptr && !variable->m_Networked &&
            std::find(variables.begin(), variables.end(), variable) == variables.end())
        {
            variables.push_back(variable);
        }
    }
}

/*
 * Gives conditions and effects the same two answers by scanning their option lists, so that both
 * kinds of part follow one rule.
 */
#include "Mission/TriggerCondition.h"
#include "Mission/TriggerEffect.h"

#include <algorithm>

namespace
{

bool AnyUsesCurrentObject(const std::vector<CTriggerOption>& options)
{
    return std::any_of(options.begin(), options.end(),
                       [](const CTriggerOption& option) { return option.UsesCurrentObject(); });
}

bool AllSet(const std::vector<CTriggerOption>& options)
{
    // An empty list passes, so a part without options reports its options as set.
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

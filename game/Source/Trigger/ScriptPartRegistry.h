#pragma once

#include "Trigger/TriggerCatalogEntry.h"

#include <span>

class ICondition;
class IEffect;

// The conditions and effects that scripts define, for missions and for campaigns. Scripts cannot define
// any yet: every list is empty.
inline constexpr uint32_t kFirstScriptMissionConditionId = 50000;
inline constexpr uint32_t kFirstScriptCampaignConditionId = 70000;
inline constexpr uint32_t kFirstScriptMissionEffectId = 60000;
inline constexpr uint32_t kFirstScriptCampaignEffectId = 80000;

inline std::span<const STriggerCatalogEntry<ICondition>> ScriptConditionRows(bool /*campaign*/)
{
    return {};
}

inline std::span<const STriggerCatalogEntry<IEffect>> ScriptEffectRows(bool /*campaign*/)
{
    return {};
}

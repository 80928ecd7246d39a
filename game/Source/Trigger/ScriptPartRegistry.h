#pragma once

#include "Trigger/CustomLuaRegistry.h"
#include "Trigger/TriggerCatalogEntry.h"

#include <span>

class ICondition;
class IEffect;

// The conditions and effects that scripts define, for missions and for campaigns (CustomLuaRegistry). The
// catalogs ask for them only for ids that no built-in row holds, so the registry and its script state are
// made on the first such id.
inline constexpr uint32_t kFirstScriptMissionConditionId = CustomLuaRegistry::kFirstMissionConditionId;
inline constexpr uint32_t kFirstScriptCampaignConditionId = CustomLuaRegistry::kFirstCampaignConditionId;
inline constexpr uint32_t kFirstScriptMissionEffectId = CustomLuaRegistry::kFirstMissionEffectId;
inline constexpr uint32_t kFirstScriptCampaignEffectId = CustomLuaRegistry::kFirstCampaignEffectId;

inline std::span<const STriggerCatalogEntry<ICondition>> ScriptConditionRows(bool campaign)
{
    return CustomLuaRegistry::Instance().ConditionRows(campaign);
}

inline std::span<const STriggerCatalogEntry<IEffect>> ScriptEffectRows(bool campaign)
{
    return CustomLuaRegistry::Instance().EffectRows(campaign);
}

#pragma once

#include "Trigger/TriggerCatalogEntry.h"

#include <cstdint>
#include <span>

class CGame;
class ICondition;

// The conditions a mission's triggers may use and those of a campaign's, in the editor's menu order. The
// two are separate id spaces.
std::span<const STriggerCatalogEntry<ICondition>> MissionConditionCatalog();
std::span<const STriggerCatalogEntry<ICondition>> CampaignConditionCatalog();

// The first row with the id, else the script-defined condition with it; null when neither holds it.
const STriggerCatalogEntry<ICondition>* FindMissionConditionRow(uint32_t id);
const STriggerCatalogEntry<ICondition>* FindCampaignConditionRow(uint32_t id);

// A new condition of the id in the catalog of the game's kind, with the game and the id set; null for an
// unknown id or a category header.
ICondition* CreateCondition(uint32_t typeId, CGame* game);
ICondition* CreateCondition(uint32_t typeId, bool campaign, CGame* game);

#pragma once

#include "Trigger/TriggerCatalogEntry.h"

#include <cstdint>
#include <span>

class CGame;
class IEffect;

// The effects a mission's triggers may use and those of a campaign's, in the editor's menu order. The two
// are separate id spaces; the classes both hold keep their ids.
std::span<const STriggerCatalogEntry<IEffect>> MissionEffectCatalog();
std::span<const STriggerCatalogEntry<IEffect>> CampaignEffectCatalog();

// The first row with the id, else the script-defined effect with it; null when neither holds it.
const STriggerCatalogEntry<IEffect>* FindMissionEffectRow(uint32_t id);
const STriggerCatalogEntry<IEffect>* FindCampaignEffectRow(uint32_t id);

// A new effect of the id in the catalog of the game's kind, with the game and the id set; null for an
// unknown id or a category header.
IEffect* CreateEffect(uint32_t typeId, CGame* game);
IEffect* CreateEffect(uint32_t typeId, bool campaign, CGame* game);

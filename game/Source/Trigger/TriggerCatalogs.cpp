/*
 * Forwards each request to the global function of the same name, asking the world on every call
 * whether this is a campaign.
 */
#include "Trigger/TriggerCatalogs.h"

#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"

ICondition* CTriggerCatalogs::CreateCondition(const uint32_t typeId, CGame* const game)
{
    return ::CreateCondition(typeId, m_World.IsCampaign(), game);
}

IEffect* CTriggerCatalogs::CreateEffect(const uint32_t typeId, CGame* const game)
{
    return ::CreateEffect(typeId, m_World.IsCampaign(), game);
}

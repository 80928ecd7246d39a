#pragma once

#include "Trigger/TriggerContext.h"

// Makes conditions and effects from the catalogs of the world's kind of game.
class CTriggerCatalogs : public ITriggerPartFactory
{
public:
    explicit CTriggerCatalogs(const ITriggerWorld& world) : m_World(world) {}

    ICondition* CreateCondition(uint32_t typeId, CGame* game) override;
    IEffect* CreateEffect(uint32_t typeId, CGame* game) override;

private:
    const ITriggerWorld& m_World;
};

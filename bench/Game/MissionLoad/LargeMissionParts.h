#pragma once

// What the mission file benchmarks put into their large missions besides their own objects.

#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerSet.h"

#include <memory>
#include <string>

// Triggers named "Trigger 0", "Trigger 1"... each with one condition of the first kind.
inline void AddNumberedTriggers(CMission& mission, const int count)
{
    CTriggerSet& set = *mission.GetTriggerSet();
    for (int i = 0; i < count; ++i)
    {
        CTrigger& trigger = *set.CreateTrigger();
        trigger.m_Name = "Trigger " + std::to_string(i);
        trigger.AddCondition(
            std::unique_ptr<ICondition>(set.GetContext().factory->CreateCondition(1, &mission)));
    }
}

// Unit squares side by side along x from the origin, one region each.
inline void AddSquareRegions(CMission& mission, const int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto& region = dynamic_cast<CGameRegion&>(*mission.CreateRegion());
        const auto x = static_cast<float>(i);
        region.SetPoints({{x, 0.0f}, {x, 1.0f}, {x + 1.0f, 1.0f}, {x + 1.0f, 0.0f}});
    }
}

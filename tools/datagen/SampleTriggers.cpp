/*
 * Builds two trigger recipes, each with one condition and one action, where the caller chooses
 * only the id.
 */
#include "SampleTriggers.h"

namespace SampleTriggers
{

TriggerRecipe CameraTrigger(const uint32_t id)
{
    return {id, "Camera", false, {{kAlways, {}}}, {{kTransitionToCamera, {TriggerOption::Id(1)}}}};
}

TriggerRecipe DefeatTrigger(const uint32_t id)
{
    return {id, "Defeat", false, {{kPlayersAlive, {TriggerOption::Switch(false)}}}, {{kMissionFailure, {}}}};
}

} // namespace SampleTriggers

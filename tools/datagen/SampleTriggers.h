#pragma once

#include "SampleGame.h"

// The catalogue numbers of the trigger parts the samples use.
namespace SampleTriggers
{

inline constexpr uint32_t kAlways = 1;
inline constexpr uint32_t kTimerExpired = 3;
inline constexpr uint32_t kVariableComparison = 10;
inline constexpr uint32_t kPlayersAlive = 13;
inline constexpr uint32_t kAllPlayersAtRegion = 200;
inline constexpr uint32_t kEntityDead = 205;
inline constexpr uint32_t kTransitionToCamera = 4;
inline constexpr uint32_t kStartTimer = 24;
inline constexpr uint32_t kMissionSuccess = 29;
inline constexpr uint32_t kMissionFailure = 30;
inline constexpr uint32_t kObjectiveComplete = 37;
inline constexpr uint32_t kAddVariable = 40;
// Of a campaign.
inline constexpr uint32_t kCampaignObjectiveComplete = 2;
inline constexpr uint32_t kLevelState = 27;
inline constexpr int32_t kGreaterOrEqual = 3;

// Always: the camera moves onto the mission's path.
TriggerRecipe CameraTrigger(uint32_t id);
// When no player is left: failure.
TriggerRecipe DefeatTrigger(uint32_t id);

} // namespace SampleTriggers

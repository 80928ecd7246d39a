#pragma once

#include "SampleGame.h"

// The missions and campaigns of the shipped sample packs.
MissionRecipe MainMenuMission();
// Level 1 of "Mendrel": two drones to destroy.
MissionRecipe DroneFieldMission();
// Level 2 of "Mendrel": a maze to leave before the clock runs out.
MissionRecipe MazeMission();
CampaignRecipe MainMenuCampaign();
CampaignRecipe MendrelCampaign();

// Inner paths of the missions in their packs and the file names of the packs.
inline constexpr const char* kMainMenuMissionPath = "/Missions/MainMenu.xmap";
inline constexpr const char* kDroneFieldPath = "/Missions/DroneField.xmap";
inline constexpr const char* kMazePath = "/Missions/Maze.xmap";
inline constexpr const char* kMainMenuPack = "MainMenu.game";
inline constexpr const char* kMendrelPack = "Mendrel.game";

#pragma once

#include "Core/GameFileHeader.h"

#include <array>
#include <cstdint>

// The campaign file: magic "XC01", version 12, a table of fourteen section offsets (68-byte header). The
// sections lie in slot order but for Components, which comes before Settings because Settings names
// component ids.
inline constexpr uint32_t kCampaignMagic = GameFileMagic("XC01");
inline constexpr uint32_t kCampaignVersion = 12;
inline constexpr uint32_t kCampaignSectionCount = 14;
// The Missions section's entry for a mission slot of the list that names no mission.
inline constexpr const char* kInvalidMission = "Invalid.Mission";
// Stored in the Info section; nothing reads it.
inline constexpr uint32_t kCampaignInfoReserved = 4;

enum ECampaignSection : uint32_t
{
    kCampaignInfo,
    kCampaignMissions,
    kCampaignObjectSets,
    kCampaignLevels,
    kCampaignStart,
    kCampaignPaths,
    kCampaignMap,
    kCampaignObjects,
    kCampaignVariables,
    kCampaignTriggers,
    kCampaignTimers,
    kCampaignSettings,
    kCampaignElements,
    kCampaignComponents,
};

// The order the sections lie in the file, which is also the order they are read in.
inline constexpr std::array<ECampaignSection, kCampaignSectionCount> kCampaignSectionOrder = {
    kCampaignInfo,   kCampaignMissions,   kCampaignObjectSets, kCampaignLevels,    kCampaignStart,
    kCampaignPaths,  kCampaignMap,        kCampaignObjects,    kCampaignVariables, kCampaignTriggers,
    kCampaignTimers, kCampaignComponents, kCampaignSettings,   kCampaignElements,
};

// What the reader logs before each section, by slot.
inline constexpr std::array<const char*, kCampaignSectionCount> kCampaignSectionTexts = {
    "Loading Info",           "Loading Missions",   "Loading Object Sets", "Loading Levels",
    "Loading Start Location", "Loading Paths",      "Loading Map",         "Loading Objects",
    "Loading Variables",      "Loading Triggers",   "Loading Timers",      "Loading Settings",
    "Loading Elements",       "Loading Components",
};

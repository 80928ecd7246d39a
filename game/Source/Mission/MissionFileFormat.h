#pragma once

#include "Core/GameFileHeader.h"

#include <array>
#include <cstdint>

// The mission file: magic "XM01", version 25, a table of fifteen section offsets (72-byte header), the
// sections in slot order.
inline constexpr uint32_t kMissionMagic = GameFileMagic("XM01");
inline constexpr uint32_t kMissionVersion = 25;
inline constexpr uint32_t kMissionSectionCount = 15;
// Descriptions longer than this are cut when written and when read.
inline constexpr uint32_t kMissionDescriptionLimit = 16384;
// The campaign name stored for a mission of its own.
inline constexpr const char* kNoCampaignName = "NewMap.Creation";

enum EMissionSection : uint32_t
{
    kSectionInfo,
    kSectionCampaign,
    kSectionObjectSets,
    kSectionMap,
    kSectionCamera,
    kSectionPlayers,
    kSectionObjects,
    kSectionRegions,
    kSectionTimers,
    kSectionVariables,
    kSectionTriggers,
    kSectionObjectives,
    kSectionForces,
    kSectionSettings,
    kSectionElements,
};

// What the reader logs before each section.
inline constexpr std::array<const char*, kMissionSectionCount> kMissionSectionTexts = {
    "Loading Info",     "Loading Campaign",   "Loading Object Sets", "Loading Map",      "Loading Camera",
    "Loading Players",  "Loading Objects",    "Loading Regions",     "Loading Timers",   "Loading Variables",
    "Loading Triggers", "Loading Objectives", "Loading Forces",      "Loading Settings", "Loading Elements",
};

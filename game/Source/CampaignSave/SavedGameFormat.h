#pragma once

#include "Core/GameFileHeader.h"

#include <array>
#include <cstdint>

// The saved game: magic "XS01", version 5, a table of eight section offsets (44-byte header), the sections
// in slot order. Versions 2 to 5 are read; version 2 has no Shop section (seven offsets), versions before 4
// no campaign digest, versions before 5 no cursor level.
inline constexpr uint32_t kSavedGameMagic = GameFileMagic("XS01");
inline constexpr uint32_t kSavedGameVersion = 5;
inline constexpr uint32_t kOldestSavedGameVersion = 2;
inline constexpr uint32_t kSavedGameSectionCount = 8;
inline constexpr uint32_t kFirstDigestVersion = 4;
inline constexpr uint32_t kFirstCursorVersion = 5;
// Stands for "none" where an index or an id is stored.
inline constexpr uint32_t kSavedNone = 0xFFFFFFFF;

enum ESavedGameSection : uint32_t
{
    kSavedIdentity,
    kSavedShop,
    kSavedPlayers,
    kSavedLevels,
    kSavedPaths,
    kSavedObjectives,
    kSavedComponents,
    kSavedTriggers,
};

// The slots a version's table holds, in table order.
inline constexpr std::array<ESavedGameSection, 7> kSavedSlotsOfVersion2 = {
    kSavedIdentity,   kSavedPlayers,    kSavedLevels,   kSavedPaths,
    kSavedObjectives, kSavedComponents, kSavedTriggers,
};
inline constexpr std::array<ESavedGameSection, kSavedGameSectionCount> kSavedSlots = {
    kSavedIdentity, kSavedShop,       kSavedPlayers,    kSavedLevels,
    kSavedPaths,    kSavedObjectives, kSavedComponents, kSavedTriggers,
};

// Bounds of what a saved game may list: the profiles that ever played the campaign, and the objectives of
// every mission slot (at most eight a mission, three slots a level, 10000 levels).
inline constexpr uint32_t kSavedPlayerLimit = 10000;
inline constexpr uint32_t kSavedObjectiveLimit = 10000 * 3 * 8;
inline constexpr uint32_t kSavedComponentLimit = 10000;

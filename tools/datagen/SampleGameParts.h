#pragma once

#include "GameFileWriter.h"
#include "SampleGame.h"

// The records mission and campaign files share.
namespace SampleGameParts
{

inline constexpr const char* kObjectSet = "Objects/Mendrel.pak";
inline constexpr uint32_t kObjectSetSlot = 1;

// The count, then slot 1 holding the sample's object set.
void WriteObjectSets(GameFileWriter& file);
// The backdrop standing still, then the map.
void WriteMap(GameFileWriter& file, const TileMap& map);
// Count, then id, name and value each.
void WriteNamedValues(GameFileWriter& file, const std::vector<NamedValue>& values);
void WriteTrigger(GameFileWriter& file, const TriggerRecipe& trigger);
void WriteElements(GameFileWriter& file, const std::vector<OverlayElement>& elements);
void WriteLights(GameFileWriter& file, const SceneLights& lights);
// The Objects section of a mission: an indexed list of the enemy ships' records.
void WriteMissionEnemies(GameFileWriter& file, const std::vector<EnemyShip>& enemies);

// The Components section of a campaign: the hull, engine, shield, battery and turret a new player's ship is
// made of (ids 1 to 5), as the game's own definitions describe them.
void WriteComponents(GameFileWriter& file);

} // namespace SampleGameParts

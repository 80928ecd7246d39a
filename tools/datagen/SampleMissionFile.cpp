// The mission file ("XM01", version 25): fifteen sections in slot order.

#include "SampleGame.h"
#include "SampleGameParts.h"

namespace
{

constexpr uint32_t kVersion = 25;
constexpr uint32_t kSectionCount = 15;
constexpr uint32_t kForceCount = 8;
constexpr uint32_t kBannerCount = 5;
// Counted from 0, so this is the eighth and last force.
constexpr uint32_t kPlayersForce = 7;

void WriteInfo(GameFileWriter& file, const MissionRecipe& mission)
{
    file.String(mission.m_Name);
    file.String("QuarnTessel");
    // Unlike the strings written with String, the description gets its length in bytes here, then
    // its text, then a zero byte that the length does not include.
    file.U32(static_cast<uint32_t>(mission.m_Description.size()));
    file.Text(mission.m_Description);
    file.U8(0);
}

constexpr uint32_t kFreeCamera = 0;
constexpr uint32_t kCameraOnRails = 1;

// Every node repeats the full set of camera values, of which only the position and the mode differ
// between missions. The mode is the same for all nodes of a mission, so a path never switches
// between rails and following halfway.
void WriteCameraNode(GameFileWriter& file, const CameraNode& node, const bool onRails)
{
    // Follows the players along the path, or travels it on rails at two units a second; 24 units above the
    // plane.
    file.U32(onRails ? kCameraOnRails : kFreeCamera);
    // The camera's height is a negative third coordinate, and the last value is the speed.
    for (const float value : {node.m_X, node.m_Y, -24.0f, 0.0f, 2.0f})
    {
        file.F32(value);
    }
    for (const bool flag : {false, true, true, true, false})
    {
        file.Flag(flag);
    }
    for (const float value : {15.0f, 15.0f, 0.0f, 20.0f, 0.0f, 5.0f, 1.0f, -24.0f, 3.0f, 3.0f})
    {
        file.F32(value);
    }
    file.U32(0);
    file.U32(0);
}

void WriteCamera(GameFileWriter& file, const MissionRecipe& mission)
{
    file.U32(1);
    file.U32(1);
    file.String("Level Camera");
    // The nodes are written in the order in which the path runs through them.
    file.U32(static_cast<uint32_t>(mission.m_Camera.size()));
    for (const CameraNode& node : mission.m_Camera)
    {
        WriteCameraNode(file, node, mission.m_CameraOnRails);
    }
}

// No count is written: m_Starts is an array of four, so there are always four records. A mission
// that sets no starts, such as the main menu's, still writes them with the defaults, at the origin
// and facing up.
void WritePlayers(GameFileWriter& file, const MissionRecipe& mission)
{
    for (const PlayerStart& start : mission.m_Starts)
    {
        for (const float value : {start.m_X, start.m_Y, 0.0f, start.m_Angle})
        {
            file.F32(value);
        }
        file.U32(1);
    }
}

void WriteRegions(GameFileWriter& file, const MissionRecipe& mission)
{
    file.U32(static_cast<uint32_t>(mission.m_Regions.size()));
    for (const RegionRecipe& region : mission.m_Regions)
    {
        file.U32(region.m_Id);
        file.String(region.m_Name);
        file.U32(0x8000FF00);
        file.Flag(false);
        file.Flag(true);
        for (int i = 0; i < 3; ++i)
        {
            file.F32(0.0f);
        }
        // The region's points follow their count as x, y pairs, in the order of its outline.
        file.U32(static_cast<uint32_t>(region.m_Points.size()));
        for (const auto& [x, y] : region.m_Points)
        {
            file.F32(x);
            file.F32(y);
        }
    }
}

// The count must be final before the list begins, because BeginIndexedList takes it before any
// record exists. BeginEntry then has to come directly before the record it belongs to, with the
// table returned for this list and the record's index. WriteMissionEnemies works the same way.
void WriteTriggers(GameFileWriter& file, const MissionRecipe& mission)
{
    const auto count = static_cast<uint32_t>(mission.m_Triggers.size());
    const size_t table = file.BeginIndexedList(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        file.BeginEntry(table, i);
        SampleGameParts::WriteTrigger(file, mission.m_Triggers[i]);
    }
}

// A mission without objectives writes a count of 0 and nothing more.
void WriteObjectives(GameFileWriter& file, const MissionRecipe& mission)
{
    file.U32(static_cast<uint32_t>(mission.m_Objectives.size()));
    for (const ObjectiveRecipe& objective : mission.m_Objectives)
    {
        file.U32(objective.m_Id);
        file.Flag(true);
        file.Flag(false);
        file.Flag(false);
        file.String(objective.m_Name);
        file.String(objective.m_Description);
    }
}

// Every force is hostile to every other; the drones are force 1, the players force 8.
void WriteForces(GameFileWriter& file)
{
    // Index 0 gives "Drones", index 7 "Players", and those between "Force 2" to "Force 7", as
    // names count from 1. All eight names come before the first hostility flag.
    for (uint32_t i = 0; i < kForceCount; ++i)
    {
        file.String(i == 0 ? "Drones" : i == kPlayersForce ? "Players" : "Force " + std::to_string(i + 1));
    }
    for (uint32_t i = 0; i < kForceCount; ++i)
    {
        // Writes an 8 x 8 table row by row: 64 flags, false only on the diagonal, where a force
        // meets itself.
        for (uint32_t j = 0; j < kForceCount; ++j)
        {
            file.Flag(i != j);
        }
    }
}

// Only the HUD flag and the lights come from the recipe; the other settings are the same for every
// mission.
void WriteSettings(GameFileWriter& file, const MissionRecipe& mission)
{
    file.Flag(true);
    file.Flag(mission.m_HudShown);
    for (int i = 0; i < 6; ++i)
    {
        file.Flag(true);
    }
    // No count goes with the banners, so all five places are written even though they are empty.
    for (uint32_t i = 0; i < kBannerCount; ++i)
    {
        file.String("");
    }
    file.F32(0.5235988f);
    file.F32(0.1308997f);
    file.Flag(true);
    file.U32(100);
    file.F32(8.0f);
    file.F32(1.0f);
    SampleGameParts::WriteLights(file, mission.m_Lights);
}

} // namespace

// Each BeginSection must come right before the content of its section, and the numbers run from 0
// to 14 to match kSectionCount. No section is skipped when its recipe list is empty: it is still
// begun and holds a count of 0. A new section means raising kSectionCount and adding its pair of
// calls here.
std::vector<uint8_t> MissionFileBytes(const MissionRecipe& mission)
{
    GameFileWriter file("XM01", kVersion, kSectionCount);
    file.BeginSection(0);
    WriteInfo(file, mission);
    file.BeginSection(1);
    file.String(mission.m_Campaign);
    file.BeginSection(2);
    SampleGameParts::WriteObjectSets(file);
    file.BeginSection(3);
    SampleGameParts::WriteMap(file, mission.m_Map);
    file.BeginSection(4);
    WriteCamera(file, mission);
    file.BeginSection(5);
    WritePlayers(file, mission);
    file.BeginSection(6);
    SampleGameParts::WriteMissionEnemies(file, mission.m_Enemies);
    file.BeginSection(7);
    WriteRegions(file, mission);
    // Timers and variables have the same record layout, so only the section number tells them
    // apart; swapping the two would still give a well-formed file with the wrong meaning.
    file.BeginSection(8);
    SampleGameParts::WriteNamedValues(file, mission.m_Timers);
    file.BeginSection(9);
    SampleGameParts::WriteNamedValues(file, mission.m_Variables);
    file.BeginSection(10);
    WriteTriggers(file, mission);
    file.BeginSection(11);
    WriteObjectives(file, mission);
    file.BeginSection(12);
    WriteForces(file);
    file.BeginSection(13);
    WriteSettings(file, mission);
    file.BeginSection(14);
    SampleGameParts::WriteElements(file, mission.m_Elements);
    return file.Bytes();
}

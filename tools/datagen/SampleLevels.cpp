/*
 * Builds the missions and campaigns as plain recipe data; nothing is written to disk here. Tile
 * segments come from SampleMaps and the shared triggers from SampleTriggers, while the parts of a
 * mission refer to each other by id alone, so renumbering a timer, region, variable or objective
 * means changing the triggers and overlay elements that name it. The maze mission takes its
 * starts, camera path and exit region from the marks in its plan, so they follow when the plan is
 * redrawn. A campaign reaches its missions through the inner path constants, which also name the
 * packed files.
 */
#include "SampleLevels.h"

#include "SampleMaps.h"
#include "SampleTriggers.h"

using namespace SampleTriggers;
using TriggerOption::Id;

namespace
{

constexpr float kFacingEast = 0.0f;

// The maze, three cells to a character: S where the players start, E the exit.
const std::vector<std::string> kMaze = {
    "###########", //
    "#S....#...#", //
    "#.###.#.#.#", //
    "#...#...#.#", //
    "###.#####.#", //
    "#...#.....#", //
    "#.###.###.#", //
    "#.....#..E#", //
    "###########", //
};
// Turns the plan of 11 x 9 characters into 33 x 27 cells, with corridors three cells wide.
constexpr uint32_t kMazeScale = 3;
// The plan's bottom-left corner, which puts the start's centre at (0.5, 0.5).
constexpr int32_t kMazeX = -4;
// S is at column 1, row 1 of nine rows: x = -4 + 1.5 * 3 = 0.5 and y = -22 + (9 - 1 - 1 + 0.5) * 3
// = 0.5. Adding rows to the plan, moving S or changing the scale needs a new corner to keep the
// start there.
constexpr int32_t kMazeY = -22;

// The centre of the plan character at (column, row), rows counted from the top.
CameraNode MazeCentre(const size_t column, const size_t row)
{
    // The row is flipped because the plan is drawn from the top while y grows upwards. E at column
    // 9, row 7 gives x = -4 + 9.5 * 3 = 24.5 and y = -22 + 1.5 * 3 = -17.5. The subtraction is
    // unsigned, so row must be below the plan's height.
    const float scale = static_cast<float>(kMazeScale);
    return {static_cast<float>(kMazeX) + (static_cast<float>(column) + 0.5f) * scale,
            static_cast<float>(kMazeY) + (static_cast<float>(kMaze.size() - 1 - row) + 0.5f) * scale};
}

// Searches the rows from the top and takes the first match, so a mark should occur once in the
// plan.
CameraNode MazeMark(const char mark)
{
    for (size_t row = 0; row < kMaze.size(); ++row)
    {
        const size_t column = kMaze[row].find(mark);
        if (column != std::string::npos)
        {
            return MazeCentre(column, row);
        }
    }
    // A mark that is absent gives (0, 0) without any error, which would quietly put the starts or
    // the exit near the origin.
    return {};
}

// The corners run clockwise from the bottom left. The half parameter is half the side length, so
// 1.5 makes a square of 3 x 3 units.
RegionRecipe Square(const uint32_t id, const std::string& name, const CameraNode centre, const float half)
{
    return {id,
            name,
            {{centre.m_X - half, centre.m_Y - half},
             {centre.m_X - half, centre.m_Y + half},
             {centre.m_X + half, centre.m_Y + half},
             {centre.m_X + half, centre.m_Y - half}}};
}

} // namespace

MissionRecipe MainMenuMission()
{
    MissionRecipe mission;
    mission.m_Name = "Main Menu";
    mission.m_Description = "The flight over the tiles behind the main menu.";
    mission.m_Campaign = kMainMenuPack;
    // The floor spans x -40 to 40 and y -30 to 30, which leaves at least 20 units of tiles around
    // the camera's path below. At depth 1 the tiles are scenery, since only depth 0 makes them
    // walls.
    mission.m_Map.m_Segments = {SampleMaps::Floor(1, -40, -30, 80, 60, 1.0f)};
    mission.m_Camera = {{-16.0f, -10.0f}, {16.0f, -10.0f}, {16.0f, 10.0f}, {-16.0f, 10.0f}};
    // No player flies here: the camera makes its own way round the floor.
    mission.m_CameraOnRails = true;
    mission.m_Triggers = {CameraTrigger(1)};
    mission.m_HudShown = false;
    return mission;
}

MissionRecipe DroneFieldMission()
{
    MissionRecipe mission;
    mission.m_Name = "Drone Field";
    mission.m_Description = "Two drones guard the field. Destroy them.";
    mission.m_Campaign = kMendrelPack;
    // The ring covers x -16 to 17 and y -6 to 24 and is one cell thick, so the four starts at y 0
    // and the drones at y 9 and 13 all lie inside it.
    mission.m_Map.m_Segments = {SampleMaps::WallRing(1, -16, -6, 33, 30)};
    mission.m_Camera = {{0.0f, 0.0f}, {0.0f, 12.0f}};
    // The first player's ship faces both drones, one behind the other.
    mission.m_Starts = {{{0.0f, 0.0f}, {-3.0f, 0.0f}, {3.0f, 0.0f}, {-6.0f, 0.0f}}};
    // Facing down the field, towards the players.
    mission.m_Enemies = {{1, "Drone 1", 0.0f, 9.0f, 4.712389f, "Turret"},
                         {2, "Drone 2", 0.0f, 13.0f, 4.712389f, "Turret"}};
    // Counts from 0; triggers 2 and 3 add to it and trigger 4 compares it with the number of
    // drones.
    mission.m_Variables = {{1, "Drones Destroyed", 0.0f}};
    mission.m_Objectives = {{1, "Destroy the drones", "Both drones of the field are destroyed."}};
    // This is the id of the variable, not of the first drone. Each kind of thing has ids of its
    // own, so Id(1) below means an enemy, a variable or an objective depending on the option it
    // fills.
    const TriggerOptionWords destroyed = Id(1);
    // Each drone has its own trigger that adds 1 when it is dead: one loss gives 1, both give 2,
    // and only then does the comparison with 2.0 hold, completing the objective and then the
    // mission. Another drone needs another such trigger and a higher constant.
    mission.m_Triggers = {
        CameraTrigger(1),
        {2,
         "Drone 1 Down",
         false,
         {{kEntityDead, {Id(1)}}},
         {{kAddVariable, {TriggerOption::Constant(1.0f), destroyed}}}},
        {3,
         "Drone 2 Down",
         false,
         {{kEntityDead, {Id(2)}}},
         {{kAddVariable, {TriggerOption::Constant(1.0f), destroyed}}}},
        {4,
         "Destroy the drones",
         false,
         {{kVariableComparison,
           {destroyed, TriggerOption::Comparison(kGreaterOrEqual), TriggerOption::Constant(2.0f)}}},
         {{kObjectiveComplete, {Id(1), TriggerOption::Switch(true)}}, {kMissionSuccess, {}}}},
        DefeatTrigger(5),
    };
    return mission;
}

MissionRecipe MazeMission()
{
    MissionRecipe mission;
    mission.m_Name = "The Maze";
    mission.m_Description = "Find the way out of the maze before the clock runs out.";
    mission.m_Campaign = kMendrelPack;
    mission.m_Map.m_Segments = {SampleMaps::Plan(1, kMaze, kMazeScale, kMazeX, kMazeY)};
    const CameraNode start = MazeMark('S');
    const CameraNode exit = MazeMark('E');
    mission.m_Camera = {start, exit};
    // The ships form a square 1.5 units wide around the start's centre, each 0.75 units from the
    // edges of the 3 x 3 opening, so none starts in a wall. With the centre at (0.5, 0.5) the
    // first ship is at (-0.25, -0.25).
    mission.m_Starts = {{{start.m_X - 0.75f, start.m_Y - 0.75f, kFacingEast},
                         {start.m_X + 0.75f, start.m_Y - 0.75f, kFacingEast},
                         {start.m_X - 0.75f, start.m_Y + 0.75f, kFacingEast},
                         {start.m_X + 0.75f, start.m_Y + 0.75f, kFacingEast}}};
    // 1.5 is half of kMazeScale, so the region covers just the opening marked E: x 23 to 26, y -19
    // to -16. A different scale needs a different half.
    mission.m_Regions = {Square(1, "Exit", exit, 1.5f)};
    mission.m_Timers = {{1, "Time Left", 120.0f}};
    mission.m_Objectives = {{1, "Leave the maze", "Every ship reaches the exit."}};
    // Trigger 2 has a condition without options and starts timer 1. From then on the mission ends
    // by whichever comes first: all players in region 1, timer 1 running out, or the defeat
    // trigger.
    mission.m_Triggers = {
        CameraTrigger(1),
        {2, "Clock", false, {{kAlways, {}}}, {{kStartTimer, {Id(1)}}}},
        {3,
         "Leave the maze",
         false,
         {{kAllPlayersAtRegion, {Id(1)}}},
         {{kObjectiveComplete, {Id(1), TriggerOption::Switch(true)}}, {kMissionSuccess, {}}}},
        {4, "Out of Time", false, {{kTimerExpired, {Id(1)}}}, {{kMissionFailure, {}}}},
        DefeatTrigger(5),
    };
    // The clock at the top of the screen: a text element showing timer 1.
    OverlayElement clock;
    clock.m_Id = 1;
    clock.m_Name = "Clock";
    clock.m_Width = 8.0f;
    clock.m_OffsetY = 1.0f;
    clock.m_Anchor = 1;
    // Has to stay the id of the "Time Left" timer.
    clock.m_LinkedId = 1;
    clock.m_Mapping = 2;
    mission.m_Elements = {clock};
    return mission;
}

CampaignRecipe MainMenuCampaign()
{
    CampaignRecipe campaign;
    campaign.m_Name = "Main Menu";
    campaign.m_Description = "The mission drawn behind the main menu.";
    campaign.m_Levels = {{1, "Main Menu", 1, 0.0f, 0.0f, kMainMenuMissionPath, {}}};
    return campaign;
}

CampaignRecipe MendrelCampaign()
{
    CampaignRecipe campaign;
    campaign.m_Name = "Mendrel";
    campaign.m_Description = "Clear the drone field, then find the way through the maze.";
    // The path leaves the field's East side and reaches the maze's West side; the maze shows once the
    // field's objective is done.
    campaign.m_Levels = {
        {1, "Drone Field", 1, 0.0f, 0.0f, kDroneFieldPath, {{{1, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {2, "The Maze", 0, 10.0f, 0.0f, kMazePath, {{{0, 0}, {0, 0}, {1, 1}, {0, 0}}}}};
    // The first and last points equal the positions of levels 1 and 2, so moving a level means
    // moving its end of the path too. The sides above refer to path 1 by end: 0 at the field, 1 at
    // the maze.
    campaign.m_Paths = {{1, "Field to Maze", 2, {{{0.0f, 0.0f}, {2.5f, 0.0f}, {7.5f, 0.0f}, {10.0f, 0.0f}}}}};
    // Level 1, slot 1, objective 1.
    constexpr uint32_t kFieldObjective = 1u << 24 | 1u << 16 | 1u;
    // The packed id is 0x01010001. It names the objective that trigger 4 of DroneFieldMission
    // completes, so changing that objective's id or the level's breaks the unlocking, and level 2
    // would stay at state 0, hidden.
    campaign.m_Triggers = {
        {1,
         "Open the Maze",
         false,
         {{kCampaignObjectiveComplete, {Id(kFieldObjective), TriggerOption::Switch(true)}}},
         {{kLevelState, {Id(2), TriggerOption::State(1)}}}},
    };
    // These are ids of the definitions WriteComponents puts into the campaign file.
    campaign.m_StartingComponents = {1, 2, 3, 4, 5};
    return campaign;
}

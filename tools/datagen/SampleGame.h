#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the shipped sample campaigns hold, in the terms of the game's files. Everything not named here is
// written with the value the game gives a new mission or campaign.

// One rectangle of tile codes: the tileset's index x 100000000 + the tile's id, -1 for an empty cell; the
// cells row by row from (x, y) upwards. At depth 0 the tiles are solid walls.
struct TileSegment
{
    uint32_t m_Number = 1;
    std::string m_Name;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    float m_Depth = 0.0f;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<int32_t> m_Codes;
};

// A map of the default tileset and one primary layer.
struct TileMap
{
    uint32_t m_Backdrop = 1;
    std::vector<TileSegment> m_Segments;
};

// One option of a trigger part as the file stores it: its set word, then its value's words.
using TriggerOptionWords = std::vector<uint32_t>;

struct TriggerPart
{
    uint32_t m_Type = 0;
    std::vector<TriggerOptionWords> m_Options;
};

struct TriggerRecipe
{
    uint32_t m_Id = 0;
    std::string m_Name;
    bool m_Preserved = false;
    std::vector<TriggerPart> m_Conditions;
    std::vector<TriggerPart> m_Effects;
};

// The words of the option kinds the samples use.
namespace TriggerOption
{
// An object, region, timer, camera path, variable, objective, level or sound by its id.
TriggerOptionWords Id(uint32_t id);
TriggerOptionWords Switch(bool on);
// A constant-or-variable option holding a constant.
TriggerOptionWords Constant(float value);
TriggerOptionWords Comparison(int32_t comparison);
// A level state.
TriggerOptionWords State(uint32_t state);
} // namespace TriggerOption

// A timer (duration in seconds) or a variable (its value).
struct NamedValue
{
    uint32_t m_Id = 0;
    std::string m_Name;
    float m_Value = 0.0f;
};

// An on-screen element; the type, anchor and mapping are the game's numbers.
struct OverlayElement
{
    uint32_t m_Id = 0;
    std::string m_Name;
    uint32_t m_Type = 0;
    float m_Width = 20.0f;
    float m_Height = 1.5f;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    uint32_t m_Anchor = 0;
    uint32_t m_LinkedId = 0;
    uint32_t m_Mapping = 0;
    std::string m_Text;
};

struct SceneLights
{
    uint32_t m_Ambient = 0xFF505050;
    // ARGB bytes.
    uint32_t m_Directional = 0xFFFFFFFF;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 1.0f;
};

struct CameraNode
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
};

struct PlayerStart
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    // Radians; pi/2 faces up the map.
    float m_Angle = 1.5707964f;
};

// An enemy ship of the object set "Objects/Mendrel.pak", with the values of its definition.
struct EnemyShip
{
    uint32_t m_Id = 0;
    std::string m_Name;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Angle = 0.0f;
    std::string m_AIScript;
};

struct RegionRecipe
{
    uint32_t m_Id = 0;
    std::string m_Name;
    std::vector<std::pair<float, float>> m_Points;
};

struct ObjectiveRecipe
{
    uint32_t m_Id = 0;
    std::string m_Name;
    std::string m_Description;
};

struct MissionRecipe
{
    std::string m_Name;
    std::string m_Description;
    // The pack's file name.
    std::string m_Campaign;
    TileMap m_Map;
    std::vector<CameraNode> m_Camera;
    // On rails the camera travels its path at its own speed and carries the players' ships with it; off
    // them it follows the players along the path.
    bool m_CameraOnRails = false;
    std::array<PlayerStart, 4> m_Starts;
    std::vector<EnemyShip> m_Enemies;
    std::vector<RegionRecipe> m_Regions;
    std::vector<NamedValue> m_Timers;
    std::vector<NamedValue> m_Variables;
    std::vector<TriggerRecipe> m_Triggers;
    std::vector<ObjectiveRecipe> m_Objectives;
    bool m_HudShown = true;
    std::vector<OverlayElement> m_Elements;
    SceneLights m_Lights;
};

struct LevelRecipe
{
    uint32_t m_Id = 0;
    std::string m_Name;
    // 0 hidden, 1 visible.
    uint32_t m_State = 1;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    // The inner path of the level's one mission.
    std::string m_Mission;
    // Path id and path end at the sides East, North, West, South; 0 for none.
    std::array<std::pair<uint32_t, uint32_t>, 4> m_Sides{};
};

// A path from end 0 at one level's side to end 1 at another's.
struct PathRecipe
{
    uint32_t m_Id = 0;
    std::string m_Name;
    // 0 hidden, 1 disabled, 2 enabled.
    uint32_t m_State = 2;
    std::array<std::pair<float, float>, 4> m_Points{};
};

struct CampaignRecipe
{
    std::string m_Name;
    std::string m_Description;
    std::vector<LevelRecipe> m_Levels;
    uint32_t m_StartLevel = 1;
    std::vector<PathRecipe> m_Paths;
    std::vector<TriggerRecipe> m_Triggers;
    // The ship a new player starts with: the component definitions' ids.
    std::vector<uint32_t> m_StartingComponents;
    SceneLights m_Lights;
};

// The file bytes, made without the game's code.
std::vector<uint8_t> MissionFileBytes(const MissionRecipe& mission);
std::vector<uint8_t> CampaignFileBytes(const CampaignRecipe& campaign);

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICampaignEntry;

// One goal of a mission as the players see it.
struct SObjective
{
    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Description;
    bool m_Active = true;
    bool m_Complete = false;
    bool m_Secret = false;
};

// Objectives in id order, each owned by the list.
using ObjectiveList = std::vector<std::unique_ptr<SObjective>>;

// Where the ship of a player slot enters the mission.
struct SPlayerStart
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    float m_Angle = 1.5707964f;
    int32_t m_Force = 1;
};

// What a level author sets for the whole mission.
struct SMissionSettings
{
    bool m_DamageTextShown = true;
    bool m_HudShown = true;
    bool m_PlayersMove = true;
    bool m_PlayersTurn = true;
    bool m_PlayersUseGravityBeam = true;
    bool m_PlayersUseAbilities = true;
    bool m_PlayersAttack = true;
    bool m_CameraRailsApplyToPlayers = true;
    float m_PlayerSwayX = 0.5235988f;
    float m_PlayerSwayY = 0.1308997f;
    int32_t m_MaxPowerUps = 100;
    float m_ScreenTimer = 8.0f;
    float m_WallDamage = 1.0f;
    // Set by a trigger effect during play; not kept in the mission file.
    float m_ProjectileDamageFactor = 1.0f;
};

// The name, author and description of a mission with its objectives.
struct SMissionInfo
{
    std::string m_Name;
    std::string m_Author;
    std::string m_Description;
    int32_t m_Value = 0;
    // The campaign the mission belongs to; none for a mission of its own.
    const ICampaignEntry* m_Campaign = nullptr;
};

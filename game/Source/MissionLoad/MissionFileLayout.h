#pragma once

#include "Mission/MissionFileFormat.h"

#include <cstdint>
#include <vector>

// What a mission file of one version holds: the format grew over 25 versions, and every file of an older
// version is read as its own layout. Only the current version is written, so a file read and saved again
// is upgraded.
struct SMissionFileLayout
{
    explicit SMissionFileLayout(uint32_t version);

    uint32_t m_Version;
    // The sections in the file's table, in table order.
    std::vector<EMissionSection> m_Slots;
    // The reader logs the table and every section it reads.
    bool m_LogsSections;
    // Name, author and a length-prefixed description; older files hold three strings.
    bool m_LongDescription;
    // The map starts with the backdrop motion.
    bool m_BackdropSettings;
    // Camera sections: the lag speedup and overshoot factors, the axial acceleration and factor, and two
    // words between rails speed and lock progress that are skipped.
    bool m_CameraLagFactors;
    bool m_CameraAxial;
    bool m_CameraSkippedWords;
    // Regions in their current record.
    bool m_CurrentRegions;
    // Triggers as an indexed list, damaged ones kept as corrupted and duplicate ids renumbered.
    bool m_IndexedTriggers;
    // Settings: the damage-text flag and the banners, the display-HUD flag, the player sway, the perspective
    // flag, and the power-up, screen-timer and wall-damage values.
    bool m_SettingsBanners;
    bool m_SettingsHud;
    bool m_SettingsSway;
    bool m_SettingsPerspective;
    bool m_SettingsPlayerLimits;
};

// The mission version from which each object record field is stored.
struct SObjectRecordLayout
{
    explicit SObjectRecordLayout(uint32_t version);

    bool m_DeactivationDistance;
    bool m_EditorDisplay;
    bool m_CollisionBits;
    // In version 1 two unused floats stand in place of the stats.
    bool m_Stats;
    // The stored shield and battery set fractions of the stored maxima, not the values themselves.
    bool m_ShieldFractions;
    bool m_FullBeforeStats;
    bool m_HideHealthBar;
    bool m_AllowLockAndRegens;
    bool m_DisplayHealth;
    bool m_Dynamic;
    // Max sway, door open, current force and the item's life.
    bool m_SwayDoorForceLife;
    // Collision damage, gravity centre, multi gravity, money drops and sparkles.
    bool m_MoneyAndSparkles;
    bool m_DeathAndDrop;
    bool m_Turrets;
    bool m_CannonGravity;
    bool m_CannonExplosionAlly;
    bool m_CannonVelocities;
    bool m_Springs;
    bool m_Hinges;
    bool m_BasicHinges;
};

#pragma once

#include "GameObject/ObjectStats.h"

#include <cstdint>
#include <string>
#include <vector>

// Component kinds, one bit each; sockets accept a mask of them.
enum EComponentKind : uint32_t
{
    kComponentHull = 1,
    kComponentEngine = 2,
    kComponentShield = 4,
    kComponentBattery = 8,
    kComponentTurret = 16,
    kComponentActiveArtifact = 32,
    kComponentPassiveArtifact = 64,
};

// Bonus ids, in the order of the definitions file's keys; kBonusEmpty marks an unused entry.
enum EBonusId : int32_t
{
    kBonusWeight = 0,
    kBonusEngine = 1,
    kBonusControlSpeed = 2,
    kBonusShield = 3,
    kBonusShieldRegen = 4,
    kBonusBattery = 5,
    kBonusBatteryRegen = 6,
    kBonusGravity = 7,
    kBonusLight = 8,
    kBonusInvincibility = 9,
    kBonusWeaponArmor = 10,
    kBonusCollisionArmor = 11,
    kBonusSpeed = 12,
    kBonusShieldSteal = 13,
    kBonusBatterySteal = 14,
    kBonusSalvage = 15,
    kBonusWeaponCost = 16,
    kBonusWeaponRate = 17,
    kBonusSpeedOfWeapons = 18,
    kBonusArtifactCost = 19,
    kBonusEmpty = 20,
};

struct SBonusEntry
{
    int32_t m_Id = kBonusEmpty;
    float m_Value = 0.0f;
    // Always 0.
    int32_t m_Reserved1 = 0;
    int32_t m_Reserved2 = 0;
};

// Component sizes; a component fits a socket of its size or larger.
inline constexpr int32_t kSizeSmall = 1;
inline constexpr int32_t kSizeMedium = 2;
inline constexpr int32_t kSizeLarge = 3;

// The definition of one component, as the definitions file and campaigns give it.
struct SComponentDesc
{
    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Description;
    std::string m_Mesh;
    std::string m_Material;
    std::string m_Icon;
    std::string m_IconHover;
    // Offered in a campaign's shop.
    bool m_Available = true;
    int32_t m_Size = kSizeSmall;
    uint32_t m_Kind = 0;
    // Never negative.
    int32_t m_Cost = 0;
    SObjectStats m_Stats;
    std::vector<SBonusEntry> m_Bonuses;
};

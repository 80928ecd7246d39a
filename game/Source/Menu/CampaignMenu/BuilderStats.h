#pragma once

#include <array>
#include <cstdint>
#include <string>

class CPlayerShip;

// The statistics the ship builder shows, in the order of its Advanced panel.
enum EBuilderStat : int32_t
{
    BUILDER_STAT_ABILITY = 0,
    BUILDER_STAT_GRAVITY_RANGE,
    BUILDER_STAT_GRAVITY_POWER,
    BUILDER_STAT_CONTROL,
    BUILDER_STAT_SPEED,
    BUILDER_STAT_WEIGHT,
    BUILDER_STAT_ENGINE,
    BUILDER_STAT_BATTERY_REGEN,
    BUILDER_STAT_BATTERY,
    BUILDER_STAT_SHIELD_REGEN,
    BUILDER_STAT_SHIELD,
    BUILDER_STAT_CONTINUOUS_DRAIN,
    BUILDER_STAT_SHOT_DRAIN,
    BUILDER_STAT_HEALING,
    BUILDER_STAT_DAMAGE,
};
inline constexpr int32_t kBuilderStatCount = 15;

// One row of the stat panels: its icon under "Data/Menus/", the unit format of its value, the name the
// description shows on hover and whether the Basic panel has it too.
struct SBuilderStatRow
{
    const char* m_Icon;
    const char* m_Unit;
    const char* m_Name;
    bool m_Basic;
};

const SBuilderStatRow& BuilderStatRow(int32_t stat);

// What the panels show of a ship: a number per stat (the ability's is unused) and the ability's name.
struct SShipReading
{
    std::array<float, kBuilderStatCount> m_Values{};
    std::string m_Ability = "None";
};

// The ship's statistics, speed, weapon sums over its six groups and ability name.
SShipReading ReadShip(const CPlayerShip& ship);

// The value in its unit, in the normal grey: "<0xFFAAAAAA>12 SP".
std::string StatUnitText(int32_t stat, const SShipReading& reading);

// The value without unit, green when above the reference, red below and grey when equal; the ability's
// name uncoloured.
std::string StatCompareText(int32_t stat, const SShipReading& now, const SShipReading& reference);

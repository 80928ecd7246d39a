/*
 * Turns a ship's state into the numbers and texts of the builder's stat panels. ReadShip takes a
 * snapshot, which StatUnitText and StatCompareText format without going back to the ship, so
 * readings from before and after a change can be compared. The stat number ties the parts
 * together: it indexes both the reading's values and the rows that hold icon, unit and name, so
 * the rows must keep the order of EBuilderStat.
 */
#include "Menu/CampaignMenu/BuilderStats.h"

#include "Core/Services/ValueText.h"
#include "Menu/MainMenu/MenuColours.h"
#include "PlayerShip/PlayerShip.h"

#include <cstdio>

namespace
{
// Colour tags put in front of a value, alpha first: opaque green and opaque red.
constexpr const char* kHigher = "<0xFF00FF00>";
constexpr const char* kLower = "<0xFFFF0000>";

// The control unit ends in the font's superscript two (byte 0xB2).
constexpr std::array<SBuilderStatRow, kBuilderStatCount> kRows{{
    {"list_aartifact_sel.png", "%s", "Ability", true},
    {"list_gravity_length.png", "%s Blocks", "Gravity Range", false},
    {"list_gravity_power.png", "%s Power", "Gravity Power", true},
    {"list_control.png", "%s Blocks/s\xB2", "Control Responsiveness", false},
    {"list_speed.png", "%s Blocks/s", "Speed", true},
    {"list_weight.png", "%s Tons", "Weight", false},
    {"list_engine_sel.png", "%s Power", "Engine Power", false},
    {"list_battery_regen.png", "%s BPs", "Battery Regen", false},
    {"list_battery_sel.png", "%s BP", "Battery", true},
    {"list_shield_regen.png", "%s SPs", "Shield Regen", false},
    {"list_shield_sel.png", "%s SP", "Shield", true},
    {"list_COPS.png", "%s BPs", "Continue Consumption", false},
    {"list_CPS.png", "%s BPs", "Battery Consumption", false},
    {"list_HPS.png", "%s SPs", "Healing per Second", false},
    {"list_DPS.png", "%s SPs", "Damage per Second", false},
}};

// The ability is the one stat kept as text. Other stats index m_Values directly, so they must lie
// between 1 and 14.
std::string ValueText(const int32_t stat, const SShipReading& reading)
{
    return stat == BUILDER_STAT_ABILITY ? reading.m_Ability
                                        : FormatFloatTrimmed(reading.m_Values[static_cast<size_t>(stat)]);
}
} // namespace

const SBuilderStatRow& BuilderStatRow(const int32_t stat)
{
    // A stat out of range gets the first row, so the reference is valid for any number.
    return kRows[static_cast<size_t>(stat < 0 || stat >= kBuilderStatCount ? 0 : stat)];
}

SShipReading ReadShip(const CPlayerShip& ship)
{
    SShipReading reading;
    const SObjectStats& stats = ship.GetStats();
    auto& values = reading.m_Values;
    values[BUILDER_STAT_GRAVITY_RANGE] = stats.m_GravityLength;
    values[BUILDER_STAT_GRAVITY_POWER] = stats.m_Gravity;
    values[BUILDER_STAT_CONTROL] = ship.GetControl();
    values[BUILDER_STAT_SPEED] = ship.GetTopSpeed();
    values[BUILDER_STAT_WEIGHT] = stats.m_Weight;
    values[BUILDER_STAT_ENGINE] = stats.m_Engine;
    values[BUILDER_STAT_BATTERY_REGEN] = stats.m_BatteryRegen;
    values[BUILDER_STAT_BATTERY] = stats.m_Battery;
    values[BUILDER_STAT_SHIELD_REGEN] = stats.m_ShieldRegen;
    values[BUILDER_STAT_SHIELD] = stats.m_Shield;
    // Adds onto the zeros a new reading starts with, so the four weapon stats become totals over
    // the groups.
    for (int32_t group = 0; group < CPlayerShip::kWeaponGroupCount; ++group)
    {
        values[BUILDER_STAT_CONTINUOUS_DRAIN] += ship.GetWeaponContinuousDrain(group);
        values[BUILDER_STAT_SHOT_DRAIN] += ship.GetWeaponShotDrain(group);
        values[BUILDER_STAT_HEALING] += ship.GetWeaponHealingRate(group);
        values[BUILDER_STAT_DAMAGE] += ship.GetWeaponDamageRate(group);
    }
    reading.m_Ability = ship.GetActiveArtifactName();
    return reading;
}

std::string StatUnitText(const int32_t stat, const SShipReading& reading)
{
    const std::string value = ValueText(stat, reading);
    char text[128];
    // The row's unit is the format string and must hold exactly one %s: "12" with "%s SP" becomes
    // "12 SP". Text past 127 characters is cut off.
    std::snprintf(text, sizeof text, BuilderStatRow(stat).m_Unit, value.c_str());
    return std::string(MenuColours::kNormal) + text;
}

std::string StatCompareText(const int32_t stat, const SShipReading& now, const SShipReading& reference)
{
    if (stat == BUILDER_STAT_ABILITY)
    {
        return now.m_Ability;
    }
    const float value = now.m_Values[static_cast<size_t>(stat)];
    const float before = reference.m_Values[static_cast<size_t>(stat)];
    // Compares the floats, not their texts. Against a reference of 10, a value of 12 is green, 8
    // is red and 10 normal. Green means higher, not better: added weight turns green too.
    const char* const colour = value > before ? kHigher : value < before ? kLower : MenuColours::kNormal;
    return colour + ValueText(stat, now);
}

#pragma once

#include <string>
#include <vector>

class CComponent;

// One line of the item property screen: a caption and its value text, without colour tags.
struct SPropertyRow
{
    std::string m_Caption;
    std::string m_Value;
};

// Everything the property screen lists about a component, group by group; an empty group is not shown.
struct SItemProperties
{
    // Hulls show their preview.
    bool m_Preview = false;
    std::vector<SPropertyRow> m_General;
    // The weapon type row of a turret, then one list of rows per cannon shown.
    std::vector<SPropertyRow> m_Weapon;
    std::vector<std::vector<SPropertyRow>> m_Cannons;
    std::vector<SPropertyRow> m_Ability;
    std::vector<SPropertyRow> m_Bonuses;
    std::string m_Description;
};

// The screen shows at most this many cannons of a turret.
inline constexpr size_t kShownCannons = 8;

SItemProperties ItemPropertiesOf(const CComponent& component);
// A cannon's numbers: no decimals when whole, else two.
std::string FormatCannonNumber(float value);

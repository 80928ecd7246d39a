/*
 * Turns a component into the captions and texts of its property screen. ItemPropertiesOf fills the
 * sections: general rows and bonuses for every component, weapon and cannon rows for turrets, and
 * ability rows for active artifacts. A section that does not apply stays empty. The helpers only
 * read the component and return finished text, so units, signs and left out rows are all settled
 * here.
 */
#include "Menu/CampaignMenu/ItemPropertyRows.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/Component.h"
#include "Component/TurretComponent.h"
#include "Core/Services/ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// Indexed by the bonus id, so a name's position is its id: 0 is Weight and 19 Artifact Cost. New
// names belong at the end.
constexpr std::array<const char*, 20> kBonusNames{
    "Weight",           "Engine",          "Control Speed", "Shield",       "Shield Regen",
    "Battery",          "Battery Regen",   "Gravity",       "Light Radius", "Invincibility",
    "Projectile Armor", "Collision Armor", "Ship Speed",    "Shield Drain", "Battery Drain",
    "Salvage",          "Weapon Cost",     "Weapon Rate",   "Weapon Speed", "Artifact Cost",
};
// The superscript two of the font's code page.
constexpr char kSquared = '\xB2';
// Weapon type numbers as GetWeaponType returns them.
constexpr int32_t kWeaponLaser = 4;
constexpr int32_t kWeaponShock = 5;
constexpr int32_t kWeaponNano = 7;

// A zero value adds no row, so a component lists only the stats it changes. Negative values are
// shown.
void AddGeneral(std::vector<SPropertyRow>& rows, const char* caption, const float value,
                const std::string& unit)
{
    if (value != 0.0f)
    {
        rows.push_back({caption, FormatFloatTrimmed(value) + unit});
    }
}

std::vector<SPropertyRow> GeneralRows(const CComponent& component)
{
    std::vector<SPropertyRow> rows;
    if (component.GetKind() != kComponentHull)
    {
        rows.push_back({"Socket Size", component.GetSizeName()});
    }
    const SObjectStats& stats = component.GetDesc().m_Stats;
    AddGeneral(rows, "Weight", stats.m_Weight, " Tons");
    AddGeneral(rows, "Engine", stats.m_Engine, " Power");
    AddGeneral(rows, "Shield", stats.m_Shield, " SP");
    AddGeneral(rows, "Shield Regen", stats.m_ShieldRegen, " SPs");
    AddGeneral(rows, "Battery", stats.m_Battery, " BP");
    AddGeneral(rows, "Battery Regen", stats.m_BatteryRegen, " BPs");
    AddGeneral(rows, "Gravity Strength", stats.m_Gravity, " Power");
    AddGeneral(rows, "Gravity Range", stats.m_GravityLength, " Blocks");
    AddGeneral(rows, "Acceleration", stats.m_ControlSpeed, std::string(" Blocks/s") + kSquared);
    AddGeneral(rows, "Light Radius", stats.m_Light, "");
    return rows;
}

std::vector<SPropertyRow> CannonRows(const CTurretComponent& turret, const int32_t cannon)
{
    const int32_t type = turret.GetWeaponType();
    const float strength = turret.GetCannonStrength(cannon);
    // A negative strength heals with any weapon, and a nano weapon heals with a positive strength
    // too. A strength of zero is listed as damage.
    const bool heals = strength < 0.0f || (type == kWeaponNano && strength > 0.0f);
    std::vector<SPropertyRow> rows;
    // The caption already tells healing from damage, so the sign is dropped: -12.5 becomes Healing
    // with 12.50 SP.
    rows.push_back({heals ? "Healing" : "Damage", FormatCannonNumber(std::fabs(strength)) + " SP"});
    rows.push_back(
        {"Energy Cost", FormatCannonNumber(std::fabs(turret.GetCannonStartEnergy(cannon))) + " BP"});
    if (turret.GetCannonContEnergy(cannon) != 0.0f)
    {
        rows.push_back(
            {"Continue Cost", FormatCannonNumber(std::fabs(turret.GetCannonContEnergy(cannon))) + " BP"});
    }
    // These three types show a plain 1 as their fire rate, whatever the cannon's own rate is.
    const bool beam = type == kWeaponLaser || type == kWeaponShock || type == kWeaponNano;
    const float rate = turret.GetCannonRate(cannon);
    // A cannon without a pause between shots has no rate to show.
    const float perSecond = rate > 0.0f ? 1.0f / rate : 0.0f;
    rows.push_back({"Fire Rate", beam ? std::string("1") : FormatCannonNumber(perSecond) + " Atks/s"});
    rows.push_back({"Speed", FormatCannonNumber(turret.GetCannonSpeed(cannon)) + " Blocks/s"});
    return rows;
}

std::vector<SPropertyRow> AbilityRows(const CActiveArtifactComponent& artifact)
{
    const SAbilityDesc& ability = artifact.GetAbility();
    const bool shield = ability.m_Ability == kAbilityShield;
    std::vector<SPropertyRow> rows;
    // Ids outside the known range are shown as Unknown and are not passed to AbilityName.
    const bool named = ability.m_Ability >= kAbilityNone && ability.m_Ability <= kAbilityOverdrive;
    rows.push_back({"Ability", named ? CActiveArtifactComponent::AbilityName(ability.m_Ability) : "Unknown"});
    rows.push_back({"Start Cost", FormatFloatTrimmed(ability.m_StartEnergy) + " BP"});
    // Only the shield ability lists its continue cost, strength and radius; other abilities show
    // name, start cost and cooldown.
    if (shield)
    {
        rows.push_back({"Continue Cost", FormatFloatTrimmed(ability.m_ContinueEnergy) + " BPs"});
    }
    rows.push_back({"Cooldown", FormatFloatTrimmed(ability.m_Cooldown) + " s"});
    if (shield)
    {
        // The strength is a fraction: 0.5 is shown as 50%.
        rows.push_back({"Strength", FormatFloatTrimmed(ability.m_Strength * 100.0f) + "% SP"});
        rows.push_back({"Radius", FormatFloatTrimmed(ability.m_Radius) + " Blocks"});
    }
    return rows;
}

std::vector<SPropertyRow> BonusRows(const CComponent& component)
{
    std::vector<SPropertyRow> rows;
    for (const SBonusEntry& bonus : component.GetDesc().m_Bonuses)
    {
        // The id is tested before it is used as an index, so an entry with an unknown id is left
        // out like one with no effect.
        if (bonus.m_Value == 0.0f || bonus.m_Id < 0 || static_cast<size_t>(bonus.m_Id) >= kBonusNames.size())
        {
            continue;
        }
        // Only the plus has to be added, since a negative number brings its own sign: 0.25 becomes
        // +25% and -0.5 becomes -50%.
        const std::string sign = bonus.m_Value > 0.0f ? "+" : "";
        rows.push_back({kBonusNames[static_cast<size_t>(bonus.m_Id)],
                        sign + FormatFloatTrimmed(bonus.m_Value * 100.0f) + "%"});
    }
    return rows;
}
} // namespace

std::string FormatCannonNumber(const float value)
{
    // Whole numbers get no decimals and all others exactly two: 4 stays 4, while 2.5 becomes 2.50.
    const int decimals = value == std::floor(value) ? 0 : 2;
    // Large enough for the longest float, which has 39 digits before the point, with its sign and
    // decimals.
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
    return text;
}

SItemProperties ItemPropertiesOf(const CComponent& component)
{
    SItemProperties properties;
    properties.m_Preview = component.GetKind() == kComponentHull;
    properties.m_General = GeneralRows(component);
    // The class of the object, not its kind, decides whether weapon and ability sections are
    // filled.
    if (const auto* const turret = dynamic_cast<const CTurretComponent*>(&component))
    {
        properties.m_Weapon.push_back({"Type", turret->GetWeaponTypeName()});
        // A negative count is raised to 0 first; converted to size_t directly it would become a
        // huge number.
        const auto cannons = static_cast<size_t>(std::max(turret->GetCannonCount(), 0));
        // Cannons beyond kShownCannons get no rows.
        for (size_t cannon = 0; cannon < cannons && cannon < kShownCannons; ++cannon)
        {
            properties.m_Cannons.push_back(CannonRows(*turret, static_cast<int32_t>(cannon)));
        }
    }
    if (const auto* const artifact = dynamic_cast<const CActiveArtifactComponent*>(&component))
    {
        properties.m_Ability = AbilityRows(*artifact);
    }
    properties.m_Bonuses = BonusRows(component);
    properties.m_Description = component.GetDesc().m_Description;
    return properties;
}

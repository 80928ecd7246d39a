// What the item property screen lists about a component: the general rows of the values that are not 0,
// a turret's cannons, an active artifact's ability, the bonuses and the description.

#include "PlayerShipDoubles.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "Menu/CampaignMenu/ItemPropertyRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Flattens rows to text such as "Weight=3 Tons;", so one comparison covers captions, values, their
// order and their number. An empty list gives an empty text, and a surplus row shows up as a
// difference.
std::string Joined(const std::vector<SPropertyRow>& rows)
{
    std::string text;
    for (const SPropertyRow& row : rows)
    {
        text += row.m_Caption + "=" + row.m_Value + ";";
    }
    return text;
}

std::unique_ptr<CTurretComponent> TurretWithCannon(const int32_t type, const SCannonValues& values)
{
    auto turret = MakeTurret(type);
    SCannonDesc cannon;
    // Only the part of the description inherited from SCannonValues is overwritten; everything
    // else in the cannon keeps its defaults.
    static_cast<SCannonValues&>(cannon) = values;
    turret->InsertCannon(cannon, -1);
    return turret;
}

// The engine value of 0 leaves no row between weight and shield, while the others keep their
// order. Whole numbers print without decimals, 40 and 3, and fractions as they are, 2.5 and 1.5.
TEST(ItemPropertyRowsTest, GeneralRowsShowOnlyValuesThatAreNotZeroInTheirOrder)
{
    SComponentDesc desc;
    desc.m_Size = kSizeMedium;
    desc.m_Stats.m_Weight = 2.5f;
    desc.m_Stats.m_Engine = 0.0f;
    desc.m_Stats.m_Shield = 40.0f;
    desc.m_Stats.m_ControlSpeed = 1.5f;
    desc.m_Stats.m_Light = 3.0f;
    const CShieldComponent shield(desc);
    const SItemProperties properties = ItemPropertiesOf(shield);
    // The escape \xB2 is the superscript two of Latin-1, a single byte. The semicolon after it
    // ends the escape; a hexadecimal digit in that place would be read as part of it.
    EXPECT_EQ(
        Joined(properties.m_General),
        "Socket Size=Medium;Weight=2.5 Tons;Shield=40 SP;Acceleration=1.5 Blocks/s\xB2;Light Radius=3;");
    EXPECT_FALSE(properties.m_Preview);
    EXPECT_TRUE(properties.m_Weapon.empty());
    EXPECT_TRUE(properties.m_Ability.empty());
}

// A hull fits no socket, so the size row that a shield starts with is missing and the weight comes
// first.
TEST(ItemPropertyRowsTest, AHullHasAPreviewAndNoSocketSize)
{
    const auto hull = MakeHull({kComponentEngine}, SObjectStats{3.0f});
    const SItemProperties properties = ItemPropertiesOf(*hull);
    EXPECT_TRUE(properties.m_Preview);
    EXPECT_EQ(Joined(properties.m_General), "Weight=3 Tons;");
}

// The stored rate is the pause between shots, so the row shows its inverse: 1 / 0.25 = 4 and 1 /
// 0.3 = 3.33. A pause of 0 prints 0 and must not be divided by. Types 4 and 7 print a fixed 1 and
// add the continue cost. Healing is named either for a negative strength or for the nano type.
TEST(ItemPropertyRowsTest, CannonRowsNameHealingAndPrintRatesWholeOrWithTwoDecimals)
{
    const struct
    {
        const char* name;
        int32_t type;
        float strength;
        float rate;
        float contEnergy;
        const char* rows;
    } table[] = {
        {"a bullet of rate 0.25 fires 4 a second", 1, 2.0f, 0.25f, 0.0f,
         "Damage=2 SP;Energy Cost=1.50 BP;Fire Rate=4 Atks/s;Speed=12 Blocks/s;"},
        {"rate 0.3 fires 3.33 a second", 2, 2.5f, 0.3f, 0.0f,
         "Damage=2.50 SP;Energy Cost=1.50 BP;Fire Rate=3.33 Atks/s;Speed=12 Blocks/s;"},
        {"a negative strength heals", 1, -4.0f, 0.5f, 0.0f,
         "Healing=4 SP;Energy Cost=1.50 BP;Fire Rate=2 Atks/s;Speed=12 Blocks/s;"},
        {"a nano cannon of positive strength heals", 7, 3.0f, 0.5f, 2.0f,
         "Healing=3 SP;Energy Cost=1.50 BP;Continue Cost=2 BP;Fire Rate=1;Speed=12 Blocks/s;"},
        {"a laser fires 1 and shows its continue cost", 4, 6.0f, 0.1f, -0.5f,
         "Damage=6 SP;Energy Cost=1.50 BP;Continue Cost=0.50 BP;Fire Rate=1;Speed=12 Blocks/s;"},
        {"a cannon without a pause has no rate", 1, 1.0f, 0.0f, 0.0f,
         "Damage=1 SP;Energy Cost=1.50 BP;Fire Rate=0 Atks/s;Speed=12 Blocks/s;"},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.name);
        SCannonValues values;
        values.m_Strength = row.strength;
        values.m_Rate = row.rate;
        // Costs are shown without their sign: -1.5 prints as 1.50 here, and a continue energy of
        // -0.5 as 0.50.
        values.m_StartEnergy = -1.5f;
        values.m_ContEnergy = row.contEnergy;
        values.m_Speed = 12.0f;
        const auto turret = TurretWithCannon(row.type, values);
        const SItemProperties properties = ItemPropertiesOf(*turret);
        // A single entry also shows that MakeTurret brings no cannon of its own. The assertion
        // protects the access to the first entry below.
        ASSERT_EQ(properties.m_Cannons.size(), 1u);
        EXPECT_EQ(Joined(properties.m_Cannons[0]), row.rows);
        EXPECT_EQ(properties.m_Weapon[0].m_Value, CTurretComponent::WeaponTypeName(row.type));
    }
}

// Ten cannons go in, two more than are listed; the surplus is dropped from the rows without an
// error.
TEST(ItemPropertyRowsTest, AtMostEightCannonsAreListed)
{
    auto turret = MakeTurret(1);
    for (int32_t cannon = 0; cannon < 10; ++cannon)
    {
        turret->InsertCannon(SCannonDesc(), -1);
    }
    EXPECT_EQ(ItemPropertiesOf(*turret).m_Cannons.size(), kShownCannons);
}

// The strength is a fraction shown as a percentage, 0.4 as 40%. Fractions here keep a single
// decimal where that is enough, 2.5, unlike the two decimals of the cannon rows.
TEST(ItemPropertyRowsTest, AShieldAbilityShowsItsContinueCostStrengthAndRadius)
{
    SAbilityDesc shield;
    shield.m_Ability = kAbilityShield;
    shield.m_StartEnergy = 5.0f;
    shield.m_ContinueEnergy = 2.5f;
    shield.m_Cooldown = 3.0f;
    shield.m_Strength = 0.4f;
    shield.m_Radius = 2.0f;
    EXPECT_EQ(
        Joined(ItemPropertiesOf(*MakeArtifact(shield)).m_Ability),
        "Ability=Shield;Start Cost=5 BP;Continue Cost=2.5 BPs;Cooldown=3 s;Strength=40% SP;Radius=2 Blocks;");
    // The copy still carries the shield's continue cost, strength and radius, so their absence
    // from the rows is decided by the ability and not by zero values.
    SAbilityDesc dash = shield;
    dash.m_Ability = kAbilityDash;
    EXPECT_EQ(Joined(ItemPropertiesOf(*MakeArtifact(dash)).m_Ability),
              "Ability=Dash;Start Cost=5 BP;Cooldown=3 s;");
    // A number without a name still gets its ability row, with a placeholder as the value.
    SAbilityDesc unknown = dash;
    unknown.m_Ability = 14;
    EXPECT_EQ(ItemPropertiesOf(*MakeArtifact(unknown)).m_Ability[0].m_Value, "Unknown");
}

// Fractions become whole percentages with a sign, 0.2 as +20% and -0.15 as -15%. Two entries drop
// out for different reasons: kBonusEmpty because of its kind, despite its value of 0.5, and the
// speed bonus because its value is 0.
TEST(ItemPropertyRowsTest, BonusesShowAsSignedPercentagesAndEmptyEntriesAreLeftOut)
{
    SComponentDesc desc;
    desc.m_Stats.m_Weight = 0.0f;
    desc.m_Bonuses = {{kBonusShield, 0.2f},
                      {kBonusEmpty, 0.5f},
                      {kBonusSpeed, 0.0f},
                      {kBonusWeaponCost, -0.15f},
                      {kBonusArtifactCost, 1.0f}};
    desc.m_Description = "Hums.";
    const CPassiveArtifactComponent charm(desc);
    const SItemProperties properties = ItemPropertiesOf(charm);
    EXPECT_EQ(Joined(properties.m_Bonuses), "Shield=+20%;Weapon Cost=-15%;Artifact Cost=+100%;");
    EXPECT_EQ(properties.m_Description, "Hums.");
}
} // namespace

/*
 * Checks what the component classes share: cloning, adding their stats and bonuses to a ship's
 * totals, reading and writing bonus entries, size names and type indexes. Most tests build a
 * component from one common description whose values are picked so that a wrong sum or a wrong
 * entry shows up. Components are handled through the base class where the virtual calls matter,
 * above all for Clone(), which must give the same class with the state flags cleared. A last test
 * covers the activated artifact, whose copy must be ready at once and whose energy use depends on
 * the length of the step.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "Projectile/Shot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// The shield bonus is listed twice, with 1.5 and 7.0, so that a test can tell reading the first
// entry from reading the last or adding them up. The light value is not zero for a similar reason:
// a total that stays 0 then proves it was left out.
SComponentDesc MakeDesc()
{
    SComponentDesc desc;
    desc.m_Name = "Part";
    desc.m_Cost = 40;
    desc.m_Size = kSizeMedium;
    desc.m_Stats.m_Weight = 2.0f;
    desc.m_Stats.m_Engine = 3.0f;
    desc.m_Stats.m_Shield = 5.0f;
    desc.m_Stats.m_Light = 9.0f;
    desc.m_Stats.m_BatteryRegen = 0.5f;
    desc.m_Bonuses = {{kBonusShield, 1.5f}, {kBonusSpeed, 0.25f}, {kBonusShield, 7.0f}};
    return desc;
}

// The order of the list matters, because the loop index is the expected type index: 0 for the hull
// up to 6 for the passive artifact. The three flags are set on the source first; otherwise a copy
// that wrongly took them over would pass unnoticed.
TEST(ComponentTest, EachClassClonesItselfAsAFreshCopy)
{
    std::vector<std::unique_ptr<CComponent>> parts;
    parts.push_back(std::make_unique<CHullComponent>(MakeDesc()));
    parts.push_back(std::make_unique<CEngineComponent>(MakeDesc()));
    parts.push_back(std::make_unique<CShieldComponent>(MakeDesc()));
    parts.push_back(std::make_unique<CBatteryComponent>(MakeDesc()));
    parts.push_back(std::make_unique<CTurretComponent>(MakeDesc(), kWeaponBullet));
    parts.push_back(std::make_unique<CActiveArtifactComponent>(MakeDesc(), SAbilityDesc{}));
    parts.push_back(std::make_unique<CPassiveArtifactComponent>(MakeDesc()));
    for (size_t i = 0; i < parts.size(); ++i)
    {
        CComponent& part = *parts[i];
        SCOPED_TRACE(typeid(part).name());
        EXPECT_EQ(part.GetTypeIndex(), static_cast<int32_t>(i));
        part.SetInstalled(true);
        part.SetUsed(true);
        part.SetMarkedForTrade(true);
        const std::unique_ptr<CComponent> copy = part.Clone();
        const CComponent& copied = *copy;
        // Applied to a reference to a polymorphic object, typeid gives the dynamic type, so a
        // class that inherited its parent's Clone() would fail here.
        EXPECT_EQ(typeid(copied), typeid(part));
        EXPECT_EQ(copy->GetDesc().m_Name, "Part");
        EXPECT_EQ(copy->GetDesc().m_Bonuses.size(), 3u);
        EXPECT_FALSE(copy->IsInstalled());
        EXPECT_FALSE(copy->IsUsed());
        EXPECT_FALSE(copy->IsMarkedForTrade());
    }
}

// Adding the same engine twice shows that the values accumulate and do not overwrite: the weight
// goes 1 + 2 + 2 = 5 and the engine value 0 + 3 + 3 = 6.
TEST(ComponentTest, StatsAddUpInPlaceAndTheLightValueAddsNothing)
{
    SObjectStats totals;
    const CEngineComponent engine(MakeDesc());
    engine.AddStatsTo(totals);
    engine.AddStatsTo(totals);
    EXPECT_FLOAT_EQ(totals.m_Weight, 5.0f) << "from the totals' own 1";
    EXPECT_FLOAT_EQ(totals.m_Engine, 6.0f);
    EXPECT_FLOAT_EQ(totals.m_Shield, 10.0f);
    EXPECT_FLOAT_EQ(totals.m_BatteryRegen, 1.0f);
    EXPECT_FLOAT_EQ(totals.m_Light, 0.0f);
    std::vector<const SBonusEntry*> bonuses;
    engine.AppendBonuses(bonuses);
    ASSERT_EQ(bonuses.size(), 3u);
    // The addresses are compared, not the values: the list points into the component's own
    // description. Such pointers are good only while the component lives and its bonus vector does
    // not grow.
    EXPECT_EQ(bonuses[1], &engine.GetDesc().m_Bonuses[1]);
}

TEST(ComponentTest, BonusGettersReadTheFirstEntryAndSettersWriteEvery)
{
    CShieldComponent shield(MakeDesc());
    EXPECT_FLOAT_EQ(shield.GetShieldBonus(), 1.5f);
    EXPECT_FLOAT_EQ(shield.GetSpeedBonus(), 0.25f);
    EXPECT_FLOAT_EQ(shield.GetWeaponRateBonus(), 0.0f);
    shield.SetShieldBonus(4.0f);
    // Entry 2 held 7.0 and is not the one the getter reads, so the 4.0 here shows that the setter
    // went on past the first match.
    EXPECT_FLOAT_EQ(shield.GetDesc().m_Bonuses[2].m_Value, 4.0f);
    // Six empty slots are added behind the three entries, so the last valid index becomes 8.
    shield.AddBonusSlots();
    ASSERT_EQ(shield.GetDesc().m_Bonuses.size(), 9u);
    EXPECT_EQ(shield.GetDesc().m_Bonuses[8].m_Id, kBonusEmpty);
    shield.SetBonusId(8, kBonusWeaponRate);
    // Index 9 is one past the end and must be ignored, not written or appended.
    shield.SetBonusId(9, kBonusWeaponRate);
    shield.SetWeaponRateBonus(0.5f);
    EXPECT_FLOAT_EQ(shield.GetWeaponRateBonus(), 0.5f);
}

TEST(ComponentTest, SizeNamesAndLetters)
{
    // Size 7 stands for values above the known ones, which count as large. A hull gives "-" as its
    // letter for every size in the rows.
    const std::vector<std::tuple<int32_t, std::string, std::string>> rows{
        {1, "Small", "S"}, {2, "Medium", "M"}, {3, "Large", "L"}, {7, "Large", "L"}};
    for (const auto& [size, name, letter] : rows)
    {
        SComponentDesc desc;
        desc.m_Size = size;
        const CBatteryComponent battery(desc);
        EXPECT_EQ(battery.GetSizeName(), name);
        EXPECT_EQ(battery.GetSizeLetter(), letter);
        const CHullComponent hull(desc);
        EXPECT_EQ(std::string(hull.GetSizeLetter()), "-");
    }
}

// A kind is a single bit and its index is that bit's position: 16 = 1 << 4 gives 4. 3 has two bits
// set, and 128 would give 7, beyond the last class at 6. Since 0 is also the hull's index, a
// result of 0 alone does not prove that the kind was known.
TEST(ComponentTest, TypeIndexesOfUnknownKindsAreZero)
{
    EXPECT_EQ(ComponentTypeIndex(16), 4);
    EXPECT_EQ(ComponentTypeIndex(3), 0);
    EXPECT_EQ(ComponentTypeIndex(128), 0);
}

TEST(ActiveArtifactTest, ACopyIsPreparedAndCoolsDownFromLongAgo)
{
    SAbilityDesc ability;
    ability.m_Ability = kAbilityDash;
    ability.m_Cooldown = 4.0f;
    ability.m_StartEnergy = 10.0f;
    ability.m_ContinueEnergy = 5.0f;
    const CActiveArtifactComponent artifact(SComponentDesc{}, ability);
    const std::unique_ptr<CComponent> clone = artifact.Clone();
    const auto& copy = dynamic_cast<const CActiveArtifactComponent&>(*clone);
    EXPECT_EQ(copy.GetAbility().m_Ability, kAbilityDash);
    // With a cooldown of 4 s, being ready at time 0 means that the last use of a new copy must
    // count as at least 4 s before the clock starts.
    EXPECT_TRUE(copy.IsReady(0.0));
    EXPECT_EQ(copy.GetCooldownLeft(0.0), 0.0f);
    EXPECT_FLOAT_EQ(copy.GetStartEnergy(), 10.0f);
    // The continuing energy is a rate per second: 5 x 0.1 s = 0.5. The start energy is a fixed
    // amount.
    EXPECT_FLOAT_EQ(copy.GetContinueEnergy(0.1f), 0.5f);
    EXPECT_STREQ(CActiveArtifactComponent::AbilityName(13), "Overdrive");
    EXPECT_STREQ(CActiveArtifactComponent::AbilityName(14), "None");
}

} // namespace

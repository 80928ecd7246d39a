/*
 * Parses item definitions from text and applies their effects to an object that records what it
 * receives. LoadItem wraps effect sections in a minimal item, ItemOf fetches the parsed
 * description, and MakePicker supplies a partly drained object on which gains can be measured. The
 * tests cover how type names are read, what each effect changes, its pickup sound and how effects
 * are cloned.
 */
#include "Item/ItemDesc.h"
#include "ObjectManager/ObjectSet.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Keeps what the effects gave it.
class CPickingObject : public CTestMatterObject
{
public:
    // Recording the effect instead of acting on it lets a test inspect exactly what Apply passed
    // on.
    void AddPowerEffect(const CPowerEffect& effect) override { m_Powers.push_back(effect); }
    void AddMoney(const int32_t amount) override { m_Money += amount; }

    std::vector<CPowerEffect> m_Powers;
    int32_t m_Money = 0;
};

// Shield and battery both start at 10 but have different maximums, 80 and 40, so a percentage
// taken from the wrong one gives a wrong number.
ObjectHolder<CPickingObject> MakePicker()
{
    ObjectHolder<CPickingObject> picker(new CPickingObject());
    SObjectStats stats;
    stats.m_Shield = 80.0f;
    stats.m_Battery = 40.0f;
    picker->SetStats(stats);
    picker->SetShield(10.0f, false);
    picker->SetBattery(10.0f, false);
    return picker;
}

// The effects of an item section holding the given effect sections.
std::unique_ptr<CObjectSet> LoadItem(const std::string& effects, bool* parsed = nullptr)
{
    // The set is returned even when loading fails; a caller that cares passes a flag to learn the
    // outcome.
    auto set = std::make_unique<CObjectSet>();
    const bool loaded =
        set->LoadText("Objects/T/", "<objects>\n<item>\nid = 1\nmesh = \"m\"\nmaterial = \"x\"\n" + effects +
                                        "</item>\n</objects>\n");
    if (parsed != nullptr)
    {
        *parsed = loaded;
    }
    return set;
}

// Expects the set's first description to be an item; the cast throws otherwise. The reference
// stays valid only as long as the set.
const SItemDesc& ItemOf(const CObjectSet& set)
{
    return dynamic_cast<const SItemDesc&>(*set.GetDesc(0));
}

// A missing type and one that power effects do not know, such as "shield", both read as
// invincibility. The sections give no duration, so 20 is the default.
TEST(ItemEffectsTest, PowerTypesReadAsTheirBonus)
{
    struct SRow
    {
        const char* m_Type;
        int32_t m_Bonus;
        uint32_t m_Sound;
    };
    // Each type text carries its own line end, so the empty row leaves the key out altogether.
    const SRow rows[] = {
        {"type = \"invincible\"\n", kBonusInvincibility, 7001},
        {"type = \"speed\"\n", kBonusSpeed, 7004},
        {"type = \"firerate\"\n", kBonusWeaponRate, 7009},
        {"type = \"shield\"\n", kBonusInvincibility, 7001},
        {"", kBonusInvincibility, 7001},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Type);
        const auto set = LoadItem(std::string("<power>\n") + row.m_Type + "value = 2\n</power>\n");
        ASSERT_EQ(ItemOf(*set).m_Effects.size(), 1u);
        const auto& power = dynamic_cast<const CPowerEffect&>(*ItemOf(*set).m_Effects[0]);
        EXPECT_EQ(power.GetBonusId(), row.m_Bonus);
        EXPECT_FLOAT_EQ(power.GetValue(), 2.0f);
        EXPECT_FLOAT_EQ(power.GetDuration(), 20.0f);
        EXPECT_EQ(power.GetPickupSound(), row.m_Sound);
        const auto picker = MakePicker();
        power.Apply(*picker);
        ASSERT_EQ(picker->m_Powers.size(), 1u);
        EXPECT_EQ(picker->m_Powers[0].GetBonusId(), row.m_Bonus);
    }
}

// Percentages are of the maximum and are added to what is there: 0.25 of 80 is 20, which makes 30.
// The unknown type "battery" acts as a shield value, 10 + 5 = 15, and a gain of 500 stops at the
// maximum of 80.
TEST(ItemEffectsTest, InstantEffectsFillShieldOrBattery)
{
    struct SRow
    {
        const char* m_Type;
        float m_Value;
        float m_Shield;
        float m_Battery;
        uint32_t m_Sound;
    };
    const SRow rows[] = {
        {"shield-value", 5.0f, 15.0f, 10.0f, 8002},  {"shield-percent", 0.25f, 30.0f, 10.0f, 8002},
        {"battery-value", 5.0f, 10.0f, 15.0f, 8003}, {"battery-percent", 0.5f, 10.0f, 30.0f, 8003},
        {"battery", 5.0f, 15.0f, 10.0f, 8002},       {"shield-value", 500.0f, 80.0f, 10.0f, 8002},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Type);
        const auto set = LoadItem(std::string("<instant>\ntype = \"") + row.m_Type +
                                  "\"\nvalue = " + std::to_string(row.m_Value) + "\n</instant>\n");
        const CItemEffect& effect = *ItemOf(*set).m_Effects.at(0);
        EXPECT_EQ(effect.GetPickupSound(), row.m_Sound);
        const auto picker = MakePicker();
        effect.Apply(*picker);
        EXPECT_FLOAT_EQ(picker->GetShield(), row.m_Shield);
        EXPECT_FLOAT_EQ(picker->GetBattery(), row.m_Battery);
    }
}

// Effects keep the order of their sections. Money is applied last, so the checks before it see a
// picker touched only by the equipment and the blueprint.
TEST(ItemEffectsTest, EquipmentAndBlueprintsChangeNothing)
{
    const auto set =
        LoadItem("<equipment>\n</equipment>\n<blueprint>\n</blueprint>\n<money>\nvalue = 30\n</money>\n");
    const auto& effects = ItemOf(*set).m_Effects;
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0]->GetPickupSound(), 8004u);
    EXPECT_EQ(effects[1]->GetPickupSound(), CItemEffect::kNoSound);
    EXPECT_EQ(effects[2]->GetPickupSound(), 8001u);
    const auto picker = MakePicker();
    effects[0]->Apply(*picker);
    effects[1]->Apply(*picker);
    EXPECT_FLOAT_EQ(picker->GetShield(), 10.0f);
    EXPECT_FLOAT_EQ(picker->GetBattery(), 10.0f);
    EXPECT_EQ(picker->m_Money, 0);
    EXPECT_TRUE(picker->m_Powers.empty());
    effects[2]->Apply(*picker);
    EXPECT_EQ(picker->m_Money, 30);
}

// The copy takes over bonus and duration but not the running timer. Its expiry is negative
// although the source was set to expire at 3.
TEST(ItemEffectsTest, ClonesKeepTheDataAndRestartTheTimer)
{
    CPowerEffect power(kBonusSpeed, 1.5f, 4.0f);
    power.SetExpiresAt(3.0);
    const std::unique_ptr<CItemEffect> copy = power.Clone();
    const auto& copied = dynamic_cast<const CPowerEffect&>(*copy);
    EXPECT_EQ(copied.GetBonusId(), kBonusSpeed);
    EXPECT_FLOAT_EQ(copied.GetDuration(), 4.0f);
    EXPECT_LT(copied.GetExpiresAt(), 0.0);
    EXPECT_EQ(CInstantEffect(CInstantEffect::kBatteryPercent, 0.5f).Clone()->GetKind(),
              CItemEffect::kInstant);
}

// Unlike an unknown type, which falls back to a default, an overlong one makes the whole load
// fail. The flag starts as true, so the check passes only if LoadItem wrote false.
TEST(ItemEffectsTest, ATypeThatCannotBeReadFailsTheSet)
{
    bool parsed = true;
    LoadItem("<power>\ntype = \"" + std::string(200, 'x') + "\"\n</power>\n", &parsed);
    EXPECT_FALSE(parsed);
}

} // namespace

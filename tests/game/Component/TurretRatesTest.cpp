/*
 * Checks the figures a turret reports about itself: energy drain, damage and healing per second,
 * the texts shown for a cannon, and the energy needed to fire in a given step. Rows of weapon
 * types and cannon values run through one parameterised test, since the formulas depend on whether
 * the weapon fires single shots or a beam, and on the sign of its strength. Pulse weapons scale
 * with shots per second, beams do not. Separate tests cover number formatting and the energy that
 * is due at a given moment.
 */
#include "Component/TurretComponent.h"

#include "Projectile/Shot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// One weapon with a single cannon and the results expected from it. The rate is the time between
// shots in seconds, so a smaller value means faster fire.
struct SRateRow
{
    const char* m_Name;
    int32_t m_Type;
    float m_Rate;
    float m_Strength;
    float m_StartEnergy;
    float m_RateFactor;
    float m_ShotDrain;
    float m_DamageRate;
    float m_HealingRate;
    const char* m_RateText;
    const char* m_EffectText;
};

class TurretRatesTest : public ::testing::TestWithParam<SRateRow>
{
};

TEST_P(TurretRatesTest, RatesAndTextsFollowTheWeaponType)
{
    const SRateRow& row = GetParam();
    CTurretComponent turret(SComponentDesc{}, row.m_Type);
    SCannonDesc cannon;
    cannon.m_Rate = row.m_Rate;
    cannon.m_Strength = row.m_Strength;
    cannon.m_StartEnergy = row.m_StartEnergy;
    cannon.m_ContEnergy = 3.0f;
    turret.InsertCannon(cannon, 0);
    // The 2 is an energy factor. For the first bullet row, start energy 1 x 2 at 1 / 0.5 = 2 shots
    // per second gives 4, and a rate factor of 2 doubles that to 8. The laser ignores its rate:
    // 1.5 x 2 = 3.
    EXPECT_FLOAT_EQ(turret.GetShotDrain(row.m_RateFactor, 2.0f), row.m_ShotDrain);
    // The same 3 x 2 = 6 holds in every row, because the continuous drain depends on neither the
    // weapon type nor the rate.
    EXPECT_FLOAT_EQ(turret.GetContinuousDrain(2.0f), 6.0f);
    EXPECT_FLOAT_EQ(turret.GetDamageRate(row.m_RateFactor), row.m_DamageRate);
    EXPECT_FLOAT_EQ(turret.GetHealingRate(), row.m_HealingRate);
    EXPECT_GE(turret.GetHealingRate(), 0.0f);
    EXPECT_EQ(turret.GetCannonRateText(0), row.m_RateText);
    EXPECT_EQ(turret.GetCannonEffectText(0), row.m_EffectText);
}

// A negative strength heals, except for the nano weapon, where the sign works the other way round.
// A rate of 0 gives no drain and no healing instead of a division by zero, though its text reads
// "inf". The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, TurretRatesTest,
    ::testing::Values(
        SRateRow{"Bullet", kWeaponBullet, 0.5f, 4.0f, 1.0f, 1.0f, 4.0f, 8.0f, 0.0f, "2", "Damage"},
        SRateRow{"BulletFasterByRateBonus", kWeaponBullet, 0.5f, 4.0f, 1.0f, 2.0f, 8.0f, 16.0f, 0.0f, "2",
                 "Damage"},
        SRateRow{"HealingMissile", kWeaponMissile, 0.25f, -2.0f, 1.0f, 1.0f, 8.0f, 0.0f, 8.0f, "4",
                 "Healing"},
        SRateRow{"ThirdOfASecond", kWeaponWave, 0.3f, 1.0f, 0.0f, 1.0f, 0.0f, 3.3333333f, 0.0f, "3.33",
                 "Damage"},
        SRateRow{"Laser", kWeaponLaser, 0.5f, 5.0f, 1.5f, 1.0f, 3.0f, 5.0f, 0.0f, "1", "Damage"},
        SRateRow{"HealingShock", kWeaponShock, 0.5f, -5.0f, 1.0f, 1.0f, 2.0f, 0.0f, 5.0f, "1", "Healing"},
        SRateRow{"NanoHeals", kWeaponNano, 0.5f, 5.0f, 1.0f, 1.0f, 2.0f, 0.0f, 5.0f, "1", "Healing"},
        SRateRow{"NanoHurts", kWeaponNano, 0.5f, -5.0f, 1.0f, 1.0f, 2.0f, 5.0f, 0.0f, "1", "Damage"},
        SRateRow{"NoRateHealsAtNoRate", kWeaponBullet, 0.0f, -5.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, "inf",
                 "Healing"}),
    [](const ::testing::TestParamInfo<SRateRow>& info) { return std::string(info.param.m_Name); });

// The sign is dropped and the rest rounded to two decimals: -2.5 gives "2.50", 0.126 gives "0.13"
// and -3 gives "3". Index 1 is past the only cannon.
TEST(TurretTextsTest, WholeValuesHaveNoDecimalsOthersTwoAndTheLastFourAreAbsolute)
{
    CTurretComponent turret(SComponentDesc{}, kWeaponBullet);
    SCannonDesc cannon;
    cannon.m_Speed = 12.0f;
    cannon.m_Strength = -2.5f;
    cannon.m_StartEnergy = 0.126f;
    cannon.m_ContEnergy = -3.0f;
    turret.InsertCannon(cannon, -1);
    EXPECT_EQ(turret.GetCannonSpeedText(0), "12");
    EXPECT_EQ(turret.GetCannonStrengthText(0), "2.50");
    EXPECT_EQ(turret.GetCannonStartEnergyText(0), "0.13");
    EXPECT_EQ(turret.GetCannonContEnergyText(0), "3");
    EXPECT_EQ(turret.GetCannonSpeedText(1), "error");
}

// A beam that is not yet firing needs its start energy plus one step of the continuous energy: 2 +
// 10 x 0.1 = 3. A missile needs the 2 for its shot when one is due and nothing in between; its
// continuous energy is not counted.
TEST(TurretEnergyTest, FireEnergyCountsShotsWhenDueAndBeamsPerStep)
{
    CTurretComponent shock(SComponentDesc{}, kWeaponShock);
    SCannonDesc cannon;
    cannon.m_StartEnergy = 2.0f;
    cannon.m_ContEnergy = 10.0f;
    cannon.m_Rate = 1.0f;
    shock.InsertCannon(cannon, -1);
    EXPECT_FLOAT_EQ(shock.GetFireEnergy(0.0, 0.1f, 1.0f), 3.0f)
        << "start energy while not firing, plus a step";

    CTurretComponent missile(SComponentDesc{}, kWeaponMissile);
    missile.InsertCannon(cannon, -1);
    // Makes the missile's cannon due at time 0. Setting the last shot to 0 further down then puts
    // 0.5 inside the 1 s wait.
    missile.ResetCannons();
    EXPECT_FLOAT_EQ(missile.GetFireEnergy(0.0, 0.1f, 1.0f), 2.0f);
    missile.GetCannon(0)->m_LastFireTime = 0.0f;
    EXPECT_FLOAT_EQ(missile.GetFireEnergy(0.5, 0.1f, 1.0f), 0.0f) << "not yet due";
}

} // namespace

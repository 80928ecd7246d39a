/*
 * Checks how a ship's shield answers hits, heals, collisions and shots, and what the player is
 * shown of it as numbers and sparks. There is no simulation: tests call ChangeShield, or hand
 * OnEvent a collision event they built themselves, and then read the ship and the lists of the
 * recording mission. Time passes only when a test sets the mission's clock, and whatever a ship
 * defers, such as its death, pending collision damage or the end of a running number, happens at
 * its next Update.
 */
#include "ShipDoubles.h"

#include "Core/Overlays/DamageText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class ShipDamageTest : public ::testing::Test
{
protected:
    // Shots are ignored by a ship that was never activated, so the tests that need hits to land
    // start here.
    ShipHolder MakeActiveShip()
    {
        ShipHolder ship = MakeShip(*m_Desc);
        ship->SetActive(true);
        return ship;
    }

    // The damage and age are written after construction because the fake shot sets both itself,
    // the damage from its spec and the age to 0.
    std::unique_ptr<CFakeShot, CRecordingMission::ReleaseShot> MakeShot(IMatterObject* owner, int32_t type,
                                                                        float damage, float age)
    {
        SShotSpec spec;
        spec.m_Owner = owner;
        spec.m_WeaponType = type;
        spec.m_Position = {3.0f, 0.0f, 0.0f};
        spec.m_Forces = 2;
        auto shot = std::unique_ptr<CFakeShot, CRecordingMission::ReleaseShot>(new CFakeShot(spec));
        shot->m_Damage = damage;
        shot->m_Age = age;
        return shot;
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
};

TEST_F(ShipDamageTest, AHitThatEmptiesTheShieldExplodesTheShipAtItsNextUpdateNotInsideTheHit)
{
    const ShipHolder ship = MakeActiveShip();
    // 500 is far more than the shield of 100, so this also checks that the shield stops at 0 and
    // does not go negative.
    ship->ChangeShield(-500.0f, {1.0f, 0.0f, 0.0f}, false, true);
    EXPECT_EQ(ship->GetShield(), 0.0f);
    // The ship must outlive the call that hit it; dying is left to Update.
    EXPECT_TRUE(ship->IsAlive());
    EXPECT_EQ(m_Mission.CountSounds(CShip::kSoundDeath), 0u);

    ship->Update();
    EXPECT_EQ(ship->GetLifeState(), ELifeState::Removed);
    EXPECT_EQ(m_Mission.CountSounds(CShip::kSoundDeath), 1u);
}

TEST_F(ShipDamageTest, CollisionHitsWithinTheWindowAreDroppedAndOneStepKeepsOnlyTheWorst)
{
    // The test subclass is needed because it makes AddPendingCollisionDamage public.
    CTestShip ship(CShip::kMadeFromDefinition, 5);
    ASSERT_TRUE(ship.Init(*m_Desc));
    m_Mission.m_Time = 1.0;
    // The worst of 3, 7 and 5 counts, not their sum of 15: 100 - 7 = 93.
    ship.AddPendingCollisionDamage(3.0f);
    ship.AddPendingCollisionDamage(7.0f);
    ship.AddPendingCollisionDamage(5.0f);
    ship.Update();
    EXPECT_FLOAT_EQ(ship.GetShield(), 93.0f);
    EXPECT_EQ(ship.GetPendingCollisionDamage(), 0.0f);

    m_Mission.m_Time = 1.1;
    ship.AddPendingCollisionDamage(10.0f);
    ship.Update();
    EXPECT_FLOAT_EQ(ship.GetShield(), 93.0f) << "the second hit, 0.1 s later, is dropped";
    // The dropped hit is discarded, not kept back, or it would still land once the window had
    // passed.
    EXPECT_EQ(ship.GetPendingCollisionDamage(), 0.0f);

    // This is 0.25 s after the hit that hurt at 1.0 but only 0.15 s after the dropped one. The two
    // checks place the length of the window between 0.1 and 0.25 s.
    m_Mission.m_Time = 1.25;
    ship.AddPendingCollisionDamage(10.0f);
    ship.Update();
    EXPECT_FLOAT_EQ(ship.GetShield(), 83.0f) << "past the window since the last hit that hurt";
}

// One shot against one ship. An own shot has the ship itself as its owner; otherwise the shot has
// no owner at all.
struct SShotRow
{
    const char* m_Name;
    bool m_OwnShot;
    int32_t m_Type;
    float m_Damage; // positive hurts, negative heals
    float m_Age;
    bool m_Hostile;
    float m_Expected; // shield after the hit, from 100 (healing from 50)
};

class ShipShotTest : public ShipDamageTest, public ::testing::WithParamInterface<SShotRow>
{
};

TEST_P(ShipShotTest, AShotHurtsOrHealsAsItsOwnerTypeAgeAndForcesSay)
{
    const SShotRow& row = GetParam();
    const ShipHolder ship = MakeActiveShip();
    // A full shield would hide a heal, so healing rows start at 50 and a heal of 10 must give 60.
    if (row.m_Damage < 0.0f)
    {
        ship->SetShield(50.0f, false);
    }
    m_Mission.m_Hostile = [&row](uint32_t, uint32_t) { return row.m_Hostile; };
    const auto shot = MakeShot(row.m_OwnShot ? ship.get() : nullptr, row.m_Type, row.m_Damage, row.m_Age);
    // The event goes straight to the ship, so the result does not depend on the two bodies
    // touching.
    ship->OnEvent(Corvath::CCollisionEvent(ship->GetBody(), shot->GetBody(), nullptr));
    EXPECT_FLOAT_EQ(ship->GetShield(), row.m_Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShipShotTest,
    ::testing::Values(SShotRow{"HostileBulletHurts", false, kWeaponBullet, 10.0f, 1.0f, true, 90.0f},
                      SShotRow{"FriendlyBulletDoesNot", false, kWeaponBullet, 10.0f, 1.0f, false, 100.0f},
                      SShotRow{"OwnYoungMissileIsIgnored", true, kWeaponMissile, 10.0f, 0.2f, true, 100.0f},
                      SShotRow{"OwnOlderMissileHurts", true, kWeaponMissile, 10.0f, 0.3f, true, 90.0f},
                      SShotRow{"OwnYoungBlastHurts", true, kWeaponExplosion, 10.0f, 0.1f, true, 90.0f},
                      SShotRow{"OwnOldLaserNeverHurts", true, kWeaponLaser, 10.0f, 9.0f, true, 100.0f},
                      SShotRow{"OwnOldShockNeverHurts", true, kWeaponShock, 10.0f, 9.0f, true, 100.0f},
                      SShotRow{"OwnOldNanoHurts", true, kWeaponNano, 10.0f, 9.0f, true, 90.0f},
                      SShotRow{"FriendlyHealerHeals", false, kWeaponNano, -10.0f, 1.0f, false, 60.0f},
                      SShotRow{"OwnYoungHealerHeals", true, kWeaponBullet, -10.0f, 0.0f, false, 60.0f}),
    [](const ::testing::TestParamInfo<SShotRow>& info) { return std::string(info.param.m_Name); });

TEST_F(ShipDamageTest, AnInactiveShipThatActivatesItselfIgnoresShots)
{
    // SetActive is deliberately not called here.
    const ShipHolder ship = MakeShip(*m_Desc);
    const auto shot = MakeShot(nullptr, kWeaponBullet, 10.0f, 1.0f);
    ship->OnEvent(Corvath::CCollisionEvent(ship->GetBody(), shot->GetBody(), nullptr));
    EXPECT_EQ(ship->GetShield(), 100.0f);
}

TEST_F(ShipDamageTest, AHitNumberIsRoundedUpWithZeroShownAsOneAndFliesAwayFromTheSource)
{
    const ShipHolder ship = MakeActiveShip();
    // Rounding goes toward positive infinity: -0.3 becomes 0, which is shown as -1, -2.5 becomes
    // -2 and 4.2 becomes 5.
    ship->ChangeShield(-0.3f, {-5.0f, 0.0f, 0.0f}, false, true);
    ASSERT_EQ(m_Mission.m_Numbers.size(), 2u) << "the hit's number and the running total's";
    EXPECT_FLOAT_EQ(m_Mission.m_Numbers[1].m_Size, 0.9f);
    // This reference points into the mission's vector, so it must not be used after the clear
    // below.
    const CRecordingMission::SNumber& number = m_Mission.m_Numbers.front();
    EXPECT_EQ(number.m_Value, -1);
    EXPECT_EQ(number.m_Text->GetShownValue(), 1) << "shown without its sign";
    EXPECT_FLOAT_EQ(number.m_Size, 0.6f);
    EXPECT_EQ(number.m_Colour, CShip::kWhite);
    const float speed = std::hypot(number.m_Velocity.x, number.m_Velocity.y);
    EXPECT_NEAR(speed, 4.0f, 1e-4f);
    // The source is at x = -5, so away is the positive x direction. At speed 4 a turn of 15
    // degrees (pi / 12) leaves an x part of about 3.86.
    EXPECT_GT(number.m_Velocity.x, speed * std::cos(3.14159265f / 12.0f) - 1e-4f)
        << "within 15 degrees of away";

    m_Mission.m_Numbers.clear();
    ship->ChangeShield(-2.5f, {-5.0f, 0.0f, 0.0f}, false, true);
    ASSERT_FALSE(m_Mission.m_Numbers.empty());
    EXPECT_EQ(m_Mission.m_Numbers.front().m_Value, -2);
    m_Mission.m_Numbers.clear();
    ship->ChangeShield(4.2f, {-5.0f, 0.0f, 0.0f}, false, true);
    ASSERT_EQ(m_Mission.m_Numbers.size(), 1u);
    // The shield had lost only 2.8 by now, so the 5 comes from the 4.2 that was given and not from
    // the room that was left.
    EXPECT_EQ(m_Mission.m_Numbers.front().m_Value, 5);
    EXPECT_EQ(m_Mission.m_Numbers.front().m_Colour, CShip::kGreen);
}

TEST_F(ShipDamageTest, TheRunningDamageNumberShowsTheTotalInWhiteAndEndsAfterItsHold)
{
    const ShipHolder ship = MakeActiveShip();
    // The third argument marks a continuous hit, as from a beam: it adds to the running total and
    // gets no number of its own.
    ship->ChangeShield(-0.6f, {}, true, true);
    EXPECT_EQ(ship->GetRunningDamageNumber(), nullptr) << "spawned only once the total reaches -1";
    ship->ChangeShield(-0.6f, {}, true, true);
    ASSERT_NE(ship->GetRunningDamageNumber(), nullptr);
    ship->ChangeShield(-2.0f, {}, true, true);
    // The mission's list shares ownership of the text, so this pointer stays valid after the ship
    // has let go of it.
    CDamageText* const number = ship->GetRunningDamageNumber();
    // 0.6 + 0.6 + 2.0 is 3.2, shown without its fraction.
    EXPECT_EQ(number->GetShownValue(), 3);
    ASSERT_EQ(m_Mission.m_Numbers.size(), 1u);
    EXPECT_FLOAT_EQ(m_Mission.m_Numbers.front().m_Size, 0.9f);
    EXPECT_EQ(m_Mission.m_Numbers.front().m_Colour, CShip::kWhite);

    // The last hit was at time 0, so the number must still run after 1.4 s and be gone after 1.6
    // s.
    m_Mission.m_Time = 1.4;
    ship->Update();
    EXPECT_NE(ship->GetRunningDamageNumber(), nullptr);
    EXPECT_FLOAT_EQ(number->GetAge(), number->GetLifetime() * 0.5f) << "its life is renewed while it runs";
    m_Mission.m_Time = 1.6;
    ship->Update();
    EXPECT_EQ(ship->GetRunningDamageNumber(), nullptr);
    EXPECT_EQ(ship->GetDamageTotal(), 0.0f);
}

TEST_F(ShipDamageTest, TheRunningHealNumberIsGreenAndSaysMaxWhenTheShieldIsFull)
{
    const ShipHolder ship = MakeActiveShip();
    ship->SetShield(90.0f, false);
    ship->ChangeShield(4.7f, {}, true, true);
    ASSERT_NE(ship->GetRunningHealNumber(), nullptr);
    // The running number drops the fraction of 4.7, while the number of a single heal is rounded
    // up.
    EXPECT_EQ(ship->GetRunningHealNumber()->GetShownValue(), 4);
    EXPECT_EQ(m_Mission.m_Numbers.front().m_Colour, CShip::kGreen);
    // 94.7 + 20 goes past the full shield of 100, which switches the existing text to the word.
    ship->ChangeShield(20.0f, {}, true, true);
    EXPECT_EQ(ship->GetRunningHealNumber()->GetShownValue(), -1) << "a word, not a number";
    EXPECT_EQ(m_Mission.m_Numbers.size(), 1u) << "one running heal number";
}

TEST_F(ShipDamageTest, NumbersFollowTheMissionsSettingsButTheShieldChangesAllTheSame)
{
    // The mission derives both its general and its player damage setting from this flag; healing
    // stays on.
    m_Mission.m_DamageNumbers = false;
    const ShipHolder ship = MakeActiveShip();
    ship->ChangeShield(-10.0f, {}, false, true);
    EXPECT_TRUE(m_Mission.m_Numbers.empty());
    EXPECT_EQ(ship->GetShield(), 90.0f);
    ship->ChangeShield(5.0f, {}, false, true);
    EXPECT_EQ(m_Mission.m_Numbers.size(), 1u) << "healing numbers have their own switch";
}

TEST_F(ShipDamageTest, HitSparksComeAtMostEveryFifthOfASecondFromTheRightEnd)
{
    const ShipHolder ship = MakeActiveShip();
    m_Mission.m_Time = 1.0;
    ship->ChangeShield(-1.0f, {2.0f, 0.0f, 0.0f}, false, true);
    // 0.1 s after the first sparks is too soon. The hit at 1.3 comes 0.3 s after them and sparks
    // again.
    m_Mission.m_Time = 1.1;
    ship->ChangeShield(-1.0f, {2.0f, 0.0f, 0.0f}, false, true);
    ASSERT_EQ(m_Mission.m_Sparks.size(), 1u);
    EXPECT_EQ(m_Mission.m_Sparks[0].first.x, 2.0f) << "a single hit sparks where it struck";
    EXPECT_EQ(m_Mission.m_Sparks[0].first.z, -0.25f);
    EXPECT_GT(m_Mission.m_Sparks[0].second.x, 0.0f);
    m_Mission.m_Time = 1.3;
    ship->ChangeShield(-1.0f, {2.0f, 0.0f, 0.0f}, true, true);
    ASSERT_EQ(m_Mission.m_Sparks.size(), 2u);
    EXPECT_EQ(m_Mission.m_Sparks[1].first.x, 0.0f) << "a beam sparks at the ship";
    // Beam sparks fly from the ship away from the source at x = 2, hence the negative x.
    EXPECT_LT(m_Mission.m_Sparks[1].second.x, 0.0f);
}

} // namespace

/*
 * Drives the ship's shield and battery changes and checks what the pilot is told and which numbers
 * float up in the mission. Shots reach the ship through Hit, which sends a collision event to
 * OnEvent; other tests call ChangeShield and AddShield directly. The ship starts at 90 of 100, so
 * there is room to lose and 10 to heal. The recording mission decides who hosts, who is hostile
 * and what time it is, so a test changes it before acting on the ship.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include "Physics/CollisionEvent.h"

#include <gtest/gtest.h>

namespace
{

// Shield 90 of 100; the mission hosts and shows every number.
class PlayerShipDamageTest : public testing::Test
{
protected:
    PlayerShipDamageTest()
    {
        // The hull's weight of zero leaves the ship's own weight of 1 as the total.
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        m_Ship->SetPlayer(&m_Pilot);
        // The pilot keeps ownership of the hull and the ship gets a raw pointer to it.
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats)));
        m_Ship->SetShield(90.0f, false);
        m_Ship->SetForces(1);
        m_Ship->SetOwnForces(1);
        m_Mission.m_Hosting = true;
        // Two force values are hostile whenever they differ, so with the ship on 1 a shot of
        // forces 1 is friendly and one of forces 2 is hostile.
        m_Mission.m_Hostile = [](uint32_t a, uint32_t b) { return a != b; };
    }

    // A shot of the forces that hits the ship for the damage (negative heals).
    void Hit(float damage, uint32_t forces, IMatterObject* owner = nullptr)
    {
        SShotSpec spec;
        spec.m_Strength = damage;
        spec.m_Forces = forces;
        spec.m_Owner = owner;
        spec.m_WeaponType = kWeaponBullet;
        // The shot must outlive the event, which refers to its body. The holder ends it through
        // its release deleter when Hit returns.
        std::unique_ptr<CFakeShot, CRecordingMission::ReleaseShot> shot(new CFakeShot(spec));
        const Corvath::CCollisionEvent event(m_Ship->GetBody(), shot->GetBody(), nullptr);
        m_Ship->OnEvent(event);
    }

    // Members are destroyed in reverse order, so the ship goes first, while the pilot still holds
    // its components and the mission still exists.
    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipDamageTest, ShotsHurtOnlyWhenHostileAndNeverTheirOwnShip)
{
    Hit(10.0f, 1, m_Ship.get());
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f) << "its own shot, hostile forces or not";
    Hit(10.0f, 2, m_Ship.get());
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f);
    Hit(10.0f, 1);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f) << "a friendly shot";
    Hit(10.0f, 2);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 80.0f);
    // A single entry proves that the three ignored shots sent no notice either.
    EXPECT_EQ(m_Pilot.m_ShieldChanges, (std::vector<float>{-10.0f}));
}

TEST_F(PlayerShipDamageTest, TheShieldAbilityLetsThroughOnlyWhatItsStrengthDoesNotHoldAndHealingStillHeals)
{
    SAbilityDesc shield;
    shield.m_Ability = kAbilityShield;
    // A strength of 0.75 lets a quarter through: 10 becomes 2.5, and 90 falls to 87.5.
    shield.m_Strength = 0.75f;
    m_Ship->InstallComponent(0, m_Pilot.Hold(MakeArtifact(shield)), false);
    m_Ship->SetShieldAbilityOn(true);
    Hit(10.0f, 2, m_Ship.get());
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f) << "own shots start inside the bubble and pass";
    Hit(10.0f, 2);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 87.5f);
    // Negative damage from friendly forces still counts, and the bubble does not shrink it: 87.5 +
    // 5 = 92.5.
    Hit(-5.0f, 1);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 92.5f);
}

TEST_F(PlayerShipDamageTest, InvincibilityIgnoresLossesButNotHealing)
{
    m_Ship->AddPowerEffect(CPowerEffect(kBonusInvincibility, 1.0f, 0.0f));
    // Losses can arrive by either of two calls, and the effect has to stop both, together with the
    // numbers they would show.
    m_Ship->ChangeShield(-30.0f, {}, false, true);
    m_Ship->AddShield(-30.0f, true);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f);
    EXPECT_TRUE(m_Mission.m_Numbers.empty());
    m_Ship->ChangeShield(5.0f, {}, false, true);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 95.0f);
}

TEST_F(PlayerShipDamageTest, AddShieldShowsOnlyAmountsAboveOneAndAddsNoMoreThanTheRoomLeft)
{
    m_Ship->AddShield(0.5f, true);
    EXPECT_TRUE(m_Mission.m_Numbers.empty());
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.5f);
    m_Ship->SetShield(90.0f, false);
    // The heal of 0.5 already sent a notice, so the list is emptied to leave just the result of
    // the next call.
    m_Pilot.m_ShieldChanges.clear();
    m_Ship->AddShield(50.0f, true);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 100.0f);
    // The pilot hears the 10 that fitted between 90 and 100, while the number on screen shows the
    // 50 that was offered.
    EXPECT_EQ(m_Pilot.m_ShieldChanges, (std::vector<float>{10.0f}));
    ASSERT_EQ(m_Mission.m_Numbers.size(), 1u);
    EXPECT_EQ(m_Mission.m_Numbers[0].m_Value, 50);
    EXPECT_EQ(m_Mission.m_Numbers[0].m_Colour, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(m_Mission.m_Numbers[0].m_Velocity.y, 1.0f);
}

TEST_F(PlayerShipDamageTest, ASmallLossWithoutRunningTotalShowsMinusOneInRed)
{
    m_Mission.m_DamageNumbers = true;
    // The second argument is where the damage came from, here to the left of the ship. The third
    // is false, so the loss gets its own number and joins no running one.
    m_Ship->ChangeShield(-0.3f, {-1.0f, 0.0f, 0.0f}, false, true);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 89.7f);
    ASSERT_EQ(m_Mission.m_Numbers.size(), 1u);
    const CRecordingMission::SNumber& number = m_Mission.m_Numbers[0];
    // The shield loses exactly 0.3, but the shown value is a whole number of at least one, so -0.3
    // appears as -1.
    EXPECT_EQ(number.m_Value, -1);
    EXPECT_EQ(number.m_Text->GetShownValue(), 1) << "its size is shown";
    EXPECT_EQ(number.m_Colour, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(number.m_Size, 0.8f);
    // The speed is checked as a length and the direction just by the sign of x, so the test does
    // not fix the exact angle.
    EXPECT_NEAR(std::hypot(number.m_Velocity.x, number.m_Velocity.y), 4.0f, 1e-4f);
    EXPECT_GT(number.m_Velocity.x, 0.0f) << "away from the source";
    // The total counts the shown -1 and not the 0.3 that was really lost.
    EXPECT_FLOAT_EQ(m_Ship->GetPlayerDamageTotal(), -1.0f);
}

TEST_F(PlayerShipDamageTest, OffTheHostNumbersShowAndValuesStay)
{
    m_Mission.m_Hosting = false;
    m_Ship->ChangeShield(-20.0f, {}, false, true);
    m_Ship->AddBattery(-20.0f, true);
    EXPECT_FLOAT_EQ(m_Ship->GetShield(), 90.0f);
    EXPECT_EQ(m_Ship->GetBattery(), 0.0f);
    // Battery use is noted even though the value is left alone off the host.
    EXPECT_TRUE(m_Ship->HasUsedBattery());
    EXPECT_EQ(m_Mission.m_Numbers.size(), 1u);
    EXPECT_TRUE(m_Pilot.m_ShieldChanges.empty());
}

TEST_F(PlayerShipDamageTest, RunningDamageAddsUpInOneRedNumberThatEndsASecondAfterTheLastHit)
{
    // The number's age is measured from the mission's time at the last hit, so both hits here
    // happen at 5.0.
    m_Mission.m_Time = 5.0;
    m_Ship->ChangeShield(-2.5f, {}, true, true);
    m_Ship->ChangeShield(-2.5f, {}, true, true);
    ASSERT_EQ(m_Mission.m_Numbers.size(), 1u);
    EXPECT_FLOAT_EQ(m_Mission.m_Numbers[0].m_Size, 1.2f);
    // Two losses of 2.5 share one number that reads 5, without its sign.
    EXPECT_EQ(m_Mission.m_Numbers[0].m_Text->GetShownValue(), 5);
    m_Ship->Step(5.9, 1.0f / 30.0f);
    EXPECT_NE(m_Ship->GetDamageNumber(), nullptr);
    // The end is inclusive: at 5.9 the number is 0.9 seconds old and stays, at 6.0 it is exactly
    // one second old and goes, and the total returns to zero with it.
    m_Ship->Step(6.0, 1.0f / 30.0f);
    EXPECT_EQ(m_Ship->GetDamageNumber(), nullptr);
    EXPECT_EQ(m_Ship->GetPlayerDamageTotal(), 0.0f);
}

} // namespace

/*
 * Fires weapon groups by hand and checks what starting, continuing and stopping do to the battery,
 * the turret and the ship's record of its last battery use. HoldTurret builds a turret with a
 * cannon of a chosen start cost and leaves it with the pilot. The fixture gives the ship two
 * sockets, hence groups 0 and 1, and a charge of 10. Times are passed in as arguments, so no clock
 * has to run.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include <gtest/gtest.h>

namespace
{

CTurretComponent* HoldTurret(CFakePilot& pilot, const float startEnergy)
{
    auto turret = MakeTurret(kWeaponBullet);
    SCannonDesc cannon;
    cannon.m_Rate = 0.5f;
    cannon.m_Strength = 1.0f;
    cannon.m_Life = 2.0f;
    cannon.m_StartEnergy = startEnergy;
    turret->InsertCannon(cannon, -1);
    turret->ResetCannons();
    return pilot.Hold(std::move(turret));
}

class PlayerShipWeaponTest : public testing::Test
{
protected:
    PlayerShipWeaponTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 10.0f;
        m_Ship->SetPlayer(&m_Pilot);
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126, 126}, stats)));
        m_Ship->SetBattery(10.0f, false);
        m_Mission.m_Hosting = true;
    }

    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipWeaponTest, AGroupPastTheCountAnswersFalseButStillCountsAsFiring)
{
    // kWeaponGroupCount is the first index past the end. The answer is false, yet the firing flag
    // and the time are set.
    EXPECT_FALSE(m_Ship->StartWeaponGroup(3.0, 1.0f / 30.0f, CPlayerShip::kWeaponGroupCount));
    EXPECT_TRUE(m_Ship->HasFired());
    EXPECT_EQ(m_Ship->GetLastBatteryUse(), 3.0);
    EXPECT_TRUE(m_Ship->StartWeaponGroup(3.0, 1.0f / 30.0f, 1)) << "an empty group";
    EXPECT_TRUE(m_Ship->ContinueWeaponGroup(3.0, 1.0f / 30.0f, 1));
}

TEST_F(PlayerShipWeaponTest, AStartPaysTheTurretsEnergyAndTooLittleBatteryDryFires)
{
    CTurretComponent* const cheap = HoldTurret(m_Pilot, 4.0f);
    CTurretComponent* const dear = HoldTurret(m_Pilot, 40.0f);
    m_Ship->InstallComponent(0, cheap, false);
    m_Ship->InstallComponent(1, dear, false);

    // 10 - 4 leaves 6, and the pilot hears of the change as -4.
    EXPECT_TRUE(m_Ship->StartWeaponGroup(1.0, 1.0f / 30.0f, 0));
    EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 6.0f);
    EXPECT_TRUE(m_Ship->HasUsedBattery());
    EXPECT_TRUE(cheap->IsFiring());
    EXPECT_EQ(m_Pilot.m_BatteryChanges, (std::vector<float>{-4.0f}));

    // 40 is more than the 6 left: the start still answers true, but it costs nothing and the
    // turret stays idle.
    EXPECT_TRUE(m_Ship->StartWeaponGroup(1.0, 1.0f / 30.0f, 1));
    EXPECT_EQ(m_Mission.CountSounds(CTurretComponent::kSoundDryFire), 1u);
    EXPECT_FLOAT_EQ(m_Ship->GetBattery(), 6.0f);
    EXPECT_FALSE(dear->IsFiring());

    // Stopping moves the time of the last battery use on to 2.0.
    m_Ship->StopWeaponGroup(2.0, 0);
    EXPECT_FALSE(cheap->IsFiring());
    EXPECT_EQ(m_Ship->GetLastBatteryUse(), 2.0);
}

TEST_F(PlayerShipWeaponTest, TheHubsRatesReadTheGroupsTurretAndAnEmptyGroupGivesZero)
{
    CTurretComponent* const turret = HoldTurret(m_Pilot, 4.0f);
    m_Ship->InstallComponent(1, turret, false);
    EXPECT_FLOAT_EQ(m_Ship->GetWeaponShotDrain(1), turret->GetShotDrain(1.0f, 1.0f));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(m_Ship->GetWeaponShotDrain(1), 0.0f);
    EXPECT_FLOAT_EQ(m_Ship->GetWeaponDamageRate(1), turret->GetDamageRate(1.0f));
    EXPECT_EQ(m_Ship->GetWeaponShotDrain(0), 0.0f) << "socket 0 is empty";
    EXPECT_EQ(m_Ship->GetWeaponDamageRate(7), 0.0f);
}

} // namespace

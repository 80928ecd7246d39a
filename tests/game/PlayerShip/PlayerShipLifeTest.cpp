/*
 * Checks what a player ship clears or keeps at the turning points of its life: exploding,
 * preparing for a mission and being cloned. Each test first brings the ship into a state that
 * differs from the expected result, then makes the one call and looks at the ship, its body and
 * sensor, and the records of the mission.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include "Core/Overlays/HealthBar.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

namespace
{

class PlayerShipLifeTest : public testing::Test
{
protected:
    PlayerShipLifeTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 50.0f;
        stats.m_Gravity = 10.0f;
        stats.m_GravityLength = 4.0f;
        m_Ship->SetPlayer(&m_Pilot);
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats)));
        m_Ship->SetShield(70.0f, false);
        m_Ship->SetBattery(20.0f, false);
        m_Mission.m_Simulation = &m_Simulation;
    }

    Corvath::CSimulation m_Simulation;
    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipLifeTest, ExplodeBlastsWithoutOwnerLetsGoAndLeavesTheWorldDroppingNothing)
{
    CTurretComponent* const turret = m_Pilot.Hold(MakeTurret());
    m_Ship->InstallComponent(0, turret, false);
    m_Ship->AddToWorld(m_Simulation);
    // Makes sure that the sensor was in the simulation, or finding it gone after the explosion
    // would prove nothing.
    ASSERT_TRUE(m_Ship->GetTipSensor()->IsInSimulation());
    // Lives on the stack, so the ship has to let go of it before the test ends; Explode does that
    // here.
    CFakeMatter target(kTagMatterObject, {2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Ship->StartGravity(&target, {2.0f, 0.0f, 0.0f}));
    // The turret has to be firing so that the explosion has something to stop.
    turret->Trigger(1.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);

    m_Ship->Explode();
    EXPECT_EQ(m_Ship->GetLifeState(), ELifeState::Destroyed);
    ASSERT_EQ(m_Mission.m_Specs.size(), 1u);
    // The blast names no owner, so it cannot be taken for a shot of the ship that died.
    EXPECT_EQ(m_Mission.m_Specs[0].m_Owner, nullptr);
    EXPECT_EQ(m_Mission.m_Specs[0].m_WeaponType, kWeaponExplosion);
    EXPECT_FLOAT_EQ(m_Mission.m_Specs[0].m_Size1, 1.5f);
    EXPECT_EQ(m_Mission.CountSounds(CShip::kSoundDeath), 1u);
    EXPECT_FALSE(turret->IsFiring());
    EXPECT_EQ(m_Ship->GetGravityTarget(), nullptr);
    EXPECT_FALSE(target.IsGravityHeld());
    EXPECT_FALSE(m_Ship->GetBody()->IsInSimulation());
    EXPECT_FALSE(m_Ship->GetTipSensor()->IsInSimulation());
    // No money and no created objects together mean that nothing was dropped.
    EXPECT_TRUE(m_Mission.m_Money.empty());
    EXPECT_TRUE(m_Mission.m_Created.empty());
}

TEST_F(PlayerShipLifeTest, PreparingForAMissionResetsTheFlightStateAndFillsTheBars)
{
    // Input limit, fired mark, battery use and velocity are all moved off their starting values,
    // so that each check below sees a real reset.
    m_Ship->SetLimitInput(false);
    m_Ship->StartWeaponGroup(1.0, 0.1f, 9);
    m_Ship->AddBattery(-5.0f, false);
    m_Ship->SetVelocity(3.0f, 0.0f, 0.0f);
    m_Ship->PrepareForMission();
    EXPECT_TRUE(m_Ship->GetLimitInput());
    EXPECT_FALSE(m_Ship->HasFired());
    EXPECT_FALSE(m_Ship->HasUsedBattery());
    EXPECT_EQ(m_Ship->GetLastBatteryUse(), -1000.0);
    EXPECT_EQ(m_Ship->GetForces(), 0x80u);
    EXPECT_EQ(m_Ship->GetOwnForces(), 0x80u);
    EXPECT_FLOAT_EQ(m_Ship->GetBody()->GetVelocity().x, 0.0f);
    // The bar's time is set between two preparations, so the zero found afterwards comes from the
    // second one.
    m_Ship->GetShieldBar()->SetVisibleTime(2.0f);
    m_Ship->PrepareForMission();
    EXPECT_EQ(m_Ship->GetShieldBar()->GetVisibleTime(), 0.0f);
    EXPECT_EQ(m_Ship->GetBatteryBar()->GetVisibleTime(), 0.0f);
}

TEST_F(PlayerShipLifeTest, ACloneKeepsTheStatsAndCopiesTheWeaponGroupsButNotTheSockets)
{
    // Weapon type 3 differs from the builder's default of 1, so finding it in the copy shows that
    // it was really copied.
    CTurretComponent* const turret = m_Pilot.Hold(MakeTurret(3));
    m_Ship->InstallComponent(0, turret, false);
    // Clone returns the base type and hands over a new object; the holder releases it at the end
    // of the test.
    const PlayerShipHolder copy(static_cast<CPlayerShip*>(m_Ship->Clone()));
    EXPECT_FLOAT_EQ(copy->GetStats().m_Shield, 100.0f);
    EXPECT_FLOAT_EQ(copy->GetTopSpeed(), m_Ship->GetTopSpeed());
    ASSERT_NE(copy->GetWeaponGroup(0), nullptr);
    // The copy has a turret of its own, since the original belongs to the pilot's inventory.
    EXPECT_NE(copy->GetWeaponGroup(0), turret);
    EXPECT_EQ(copy->GetWeaponGroup(0)->GetWeaponType(), 3);
    EXPECT_NE(copy->GetHull(), m_Ship->GetHull());
    EXPECT_EQ(copy->GetSocketCount(), 0);
    EXPECT_EQ(copy->GetPlayer(), nullptr);
}

} // namespace

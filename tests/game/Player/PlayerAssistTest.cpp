/*
 * Checks how a ship near the player's aim draws the assisted aim toward it, becomes the target and
 * is then locked while fire is held. The fixture joins a hosted mission, a physics world and a
 * player rig, and a test places a drone, changes one condition and calls Settle before it reads
 * the aim, target or lock. The drone must be in the world before Settle, since the sensors get
 * their contacts from the world step inside it.
 */
#include "PlayerDoubles.h"
#include "ShipDoubles.h"

#include "Mission/MissionRecords.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kDt = 1.0f / 30.0f;

// A player ship with a turret at the origin aiming 2 ahead along x, and a drone of unit radius at (2.5, y),
// in one world; the sensors learn what they touch from a world step.
class PlayerAssistTest : public testing::Test
{
protected:
    PlayerAssistTest()
    {
        // The space is handed over as a bare pointer; DeleteCollisionSpaces in the destructor gets
        // rid of it.
        m_World.AddCollisionSpace(new Corvath::CGridSpace(-50.0f, -50.0f, 100.0f, 100.0f, 50, 50));
        m_Mission.m_Hosting = true;
        SObjectStats stats{0.0f};
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        stats.m_GravityLength = 5.0f;
        CPlayerShip& ship = m_Rig.m_Record.GetShip();
        ship.SetHull(m_Rig.Hold(MakeHull({126}, stats)));
        // Weapon group 1 is the current action.
        ship.InstallComponent(0, m_Rig.Hold(MakeTurret()), false);
        ship.RebuildFromComponents();
        m_Rig.m_Player->StartMission();
        ship.SetActive(true);
        ship.AddToWorld(m_World);
        m_Step.m_Settings = &m_Settings;
        m_Step.m_Dt = kDt;
        // The player stands still while the world runs.
        m_Settings.m_PlayersTurn = false;
    }
    // This body runs while the members still exist, so both ships can leave the world before its
    // collision spaces are deleted. The check for null covers a test that places no drone.
    ~PlayerAssistTest() override
    {
        m_Rig.m_Record.GetShip().RemoveFromWorld(m_World);
        if (m_Drone != nullptr)
        {
            m_Drone->RemoveFromWorld(m_World);
        }
        m_World.DeleteCollisionSpaces();
    }

    void PlaceDrone(float y)
    {
        m_Drone = MakeShip(*m_DroneDesc);
        m_Drone->SetPosition(2.5f, y, 0.0f, true);
        m_Drone->SetActive(true);
        m_Drone->AddToWorld(m_World);
    }

    // A player step that places the sensors, a world step, and the player step that reads them.
    void Settle()
    {
        // With nothing held, no input moves the aim, so it is still at x = 2 when the sensors are
        // read.
        m_Rig.m_Slot.Hold({});
        m_Rig.m_Player->Step(m_Step);
        m_World.Step(kDt);
        m_Rig.m_Player->Step(m_Step);
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    Corvath::CSimulation m_World;
    SPlayerRig m_Rig;
    SMissionSettings m_Settings;
    SPlayerStep m_Step;
    // Declared before the drone, so that the description outlives the ship made from it.
    std::unique_ptr<SShipDesc> m_DroneDesc = MakeShipDesc();
    ShipHolder m_Drone;
};

TEST_F(PlayerAssistTest, AShipNearTheAimPullsTheAssistedAimAndBecomesTheTarget)
{
    PlaceDrone(0.0f);
    Settle();
    // d = 0.5 from the range sensor's centre: a pull of 0.95 x 0.5 toward the drone.
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 2.0f + 0.475f, 1e-3f);
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().y, 0.0f, 1e-3f);
    // The pull goes into the assisted aim alone; the player's own aim stays where it was.
    EXPECT_NEAR(m_Rig.m_Player->GetAim().x, 2.0f, 1e-5f);
    EXPECT_EQ(m_Rig.m_Player->GetTarget(), m_Drone.get());
    EXPECT_EQ(m_Drone->GetLockColor(), m_Rig.m_Profile.m_Colour1);
}

TEST_F(PlayerAssistTest, WithoutLockAttackTheAimIsNotAssisted)
{
    // The profile is changed after the mission has started, so the setting has to take effect in
    // the steps that follow.
    m_Rig.m_Profile.m_LockAttack = false;
    PlaceDrone(0.0f);
    Settle();
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 2.0f, 1e-5f);
}

TEST_F(PlayerAssistTest, OnTheGravityBeamOnlyGravityableObjectsPull)
{
    PlaceDrone(0.0f);
    m_Drone->SetGravityable(false);
    m_Rig.m_Player->SelectAction(CPlayer::kActionGravity, m_Step);
    Settle();
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 2.0f, 1e-5f);
    // The drone has not moved, so the flag alone makes the difference: from no pull to 2 + 0.95 x
    // 0.5 = 2.475.
    m_Drone->SetGravityable(true);
    Settle();
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 2.475f, 1e-3f);
}

TEST_F(PlayerAssistTest, AnObjectThatMayNotBeLockedIsPassedOver)
{
    PlaceDrone(0.0f);
    m_Drone->SetAllowLock(false);
    Settle();
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 2.0f, 1e-5f);
    EXPECT_EQ(m_Rig.m_Player->GetTarget(), nullptr);
}

TEST_F(PlayerAssistTest, FiringLocksTheTargetAndTheAimFollowsItsLockOffset)
{
    const CPlayerShip& ship = m_Rig.m_Record.GetShip();
    PlaceDrone(0.0f);
    Settle();
    ASSERT_EQ(m_Rig.m_Player->GetTarget(), m_Drone.get());
    m_Rig.m_Slot.Hold({CPlayer::kFire});
    m_Rig.m_Player->Step(m_Step);
    ASSERT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateWeapon);
    EXPECT_EQ(m_Rig.m_Player->GetLockedObject(), m_Drone.get());
    EXPECT_EQ(ship.GetLockedObject(), m_Drone.get());
    // No world step follows this move, so the sensors learn nothing new and the aim can reach y =
    // 1 only by following the locked object.
    m_Drone->SetPosition(2.5f, 1.0f, 0.0f, true);
    // Holding fire again makes its previous value 1 as well, so this step sees a button kept down
    // and not a new press.
    m_Rig.m_Slot.Hold({CPlayer::kFire});
    m_Rig.m_Player->Step(m_Step);
    EXPECT_NEAR(m_Rig.m_Player->GetAim().y, 1.0f, 1e-4f);
    // Letting go of fire has to clear the lock in both places that keep it, the player and the
    // ship.
    m_Rig.m_Slot.Hold({});
    m_Rig.m_Player->Step(m_Step);
    EXPECT_EQ(m_Rig.m_Player->GetLockedObject(), nullptr);
    EXPECT_EQ(ship.GetLockedObject(), nullptr);
}

} // namespace

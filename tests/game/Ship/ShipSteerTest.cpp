/*
 * Calls a ship's Steer directly, without a pilot, and checks the velocity, spin, overspeed state
 * and turret fire that follow. The description's top speed of 10 and control speed of 2 are the
 * base of the expected numbers. Shots are not simulated: the recording mission keeps their specs,
 * and the tests read them from there. A self-destruct turret needs an Update after the Steer,
 * because only then does the ship die and its cannons fire.
 */
#include "ShipDoubles.h"

#include "Component/TurretComponent.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

class ShipSteerTest : public ::testing::Test
{
protected:
    // Top speed 10, control speed 2.
    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc(10.0f, 1.0f, 2.0f);
    ShipHolder m_Ship = MakeShip(*m_Desc);

    // Returns a copy, so a value kept by a test does not change when the ship is steered again.
    Corvath::Vector3 Velocity() const { return *m_Ship->GetVelocity(); }
};

TEST_F(ShipSteerTest, AMoveLongerThanOneActsAsOne)
{
    m_Ship->Steer(true, {3.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
    const Corvath::Vector3 far = Velocity();
    // Back to rest, so that the move of length 1 starts from the same state as the one of length
    // 3.
    m_Ship->SetVelocity(0.0f, 0.0f, 0.0f);
    m_Ship->Steer(true, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
    EXPECT_FLOAT_EQ(Velocity().x, far.x);
    EXPECT_NEAR(far.x, 10.0f * 2.0f * kStep, 1e-5f) << "top speed x control speed x dt from rest";
}

TEST_F(ShipSteerTest, WithoutMoveTheShipKeepsItsVelocity)
{
    m_Ship->SetVelocity(2.0f, 1.0f, 0.0f);
    m_Ship->Steer(false, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
    EXPECT_FLOAT_EQ(Velocity().x, 2.0f);
    EXPECT_FLOAT_EQ(Velocity().y, 1.0f);
}

// Starts at twice the top speed. Four steps only count, and the fifth raises the flag and halves
// the gains.
TEST_F(ShipSteerTest, FiveStepsAboveTopSpeedHalveTheGainsAndReportOverspeed)
{
    m_Ship->SetVelocity(20.0f, 0.0f, 0.0f);
    float previous = 20.0f;
    float slowing = 0.0f;
    for (int step = 1; step <= 4; ++step)
    {
        m_Ship->Steer(true, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
        EXPECT_FALSE(m_Ship->IsOverspeed()) << step;
        slowing = previous - Velocity().x;
        previous = Velocity().x;
    }
    m_Ship->Steer(true, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
    EXPECT_TRUE(m_Ship->IsOverspeed());
    // After the loop slowing holds the loss of the fourth step alone, the last one at full gain,
    // and the fifth must lose half of that.
    EXPECT_NEAR(previous - Velocity().x, slowing * 0.5f, 1e-4f);

    // A single step below top speed clears both the flag and the count; the count does not run
    // down step by step.
    m_Ship->SetVelocity(5.0f, 0.0f, 0.0f);
    m_Ship->Steer(true, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0, 1.0f, 0.0, kStep);
    EXPECT_FALSE(m_Ship->IsOverspeed());
    EXPECT_EQ(m_Ship->GetOverspeedCount(), 0u);
}

// A facing in radians for a ship that starts at angle 0, and the angular velocity about z expected
// after one step.
struct STurnRow
{
    const char* m_Name;
    float m_Face;
    float m_TurningSpeed;
    float m_Spin;
};

class ShipTurnTest : public ShipSteerTest, public ::testing::WithParamInterface<STurnRow>
{
};

TEST_P(ShipTurnTest, TheShipTurnsTheShortWayAndSlowsForTheLastBit)
{
    const STurnRow& row = GetParam();
    m_Ship->Steer(true, {}, true, row.m_Face, 0, row.m_TurningSpeed, 0.0, kStep);
    EXPECT_NEAR(m_Ship->GetAngularVelocity()->z, row.m_Spin, 1e-4f);
}

constexpr float kPi = std::numbers::pi_v<float>;

// Three quarters of a turn ahead equals a quarter back, hence the negative spin. At 0.1 rad the
// spin is 30 x 0.1 = 3 instead of 10, which covers just that angle in a step of 1/30 s.
INSTANTIATE_TEST_SUITE_P(Rows, ShipTurnTest,
                         ::testing::Values(STurnRow{"ThreeQuartersTurnsBackAQuarter", 1.5f * kPi, 1.0f,
                                                    -10.0f},
                                           STurnRow{"AQuarterAhead", 0.5f * kPi, 1.0f, 10.0f},
                                           STurnRow{"CloseByTakesThirtyTimesTheAngle", 0.1f, 1.0f, 3.0f},
                                           STurnRow{"AlreadyFacing", 0.0f, 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<STurnRow>& info)
                         { return std::string(info.param.m_Name); });

TEST_F(ShipSteerTest, TurretsOfTheGivenGroupsFireAndTheOthersCease)
{
    auto missile = std::make_unique<CTurretComponent>(SComponentDesc{}, kWeaponMissile);
    missile->InsertCannon(SCannonDesc{}, -1);
    missile->ResetCannons();
    missile->SetFireGroup(1);
    auto laser = std::make_unique<CTurretComponent>(SComponentDesc{}, kWeaponLaser);
    laser->InsertCannon(SCannonDesc{}, -1);
    laser->ResetCannons();
    laser->SetFireGroup(2);
    m_Ship->InsertTurret(std::move(missile), -1);
    m_Ship->InsertTurret(std::move(laser), -1);

    // The groups are a bit mask: 3 is 1 + 2, so both turrets fire. The later call passes 1, which
    // leaves out the laser's group 2.
    m_Ship->Steer(true, {}, false, 0.0f, 3, 1.0f, 1.0, kStep);
    EXPECT_EQ(m_Ship->GetTurretState(0), 1u);
    EXPECT_EQ(m_Ship->GetTurretState(1), 1u);
    ASSERT_EQ(m_Mission.m_Specs.size(), 2u);
    EXPECT_EQ(m_Mission.m_Specs[0].m_WeaponType, kWeaponMissile);
    EXPECT_EQ(m_Mission.m_Specs[0].m_Forces, 1u) << "forces and own forces";

    m_Ship->Steer(true, {}, false, 0.0f, 1, 1.0f, 1.1, kStep);
    EXPECT_EQ(m_Ship->GetTurretState(1), 0u);
    EXPECT_FALSE(m_Ship->GetTurret(1)->IsFiring());
    // Ceasing must also let go of the beam, not just reset the turret's state.
    EXPECT_EQ(m_Ship->GetTurret(1)->GetCannon(0)->m_ActiveBeam, nullptr);
}

TEST_F(ShipSteerTest, AGhostedShipCeasesFire)
{
    auto laser = std::make_unique<CTurretComponent>(SComponentDesc{}, kWeaponLaser);
    laser->InsertCannon(SCannonDesc{}, -1);
    laser->ResetCannons();
    m_Ship->InsertTurret(std::move(laser), -1);
    m_Ship->Steer(true, {}, false, 0.0f, 1, 1.0f, 1.0, kStep);
    // Without a beam at this point the null check below would prove nothing.
    ASSERT_NE(m_Ship->GetTurret(0)->GetCannon(0)->m_ActiveBeam, nullptr);
    // Ghosting ends the fire by itself; no further Steer is called before the checks.
    m_Ship->SetGhost(1);
    EXPECT_EQ(m_Ship->GetTurretState(0), 0u);
    EXPECT_EQ(m_Ship->GetTurret(0)->GetCannon(0)->m_ActiveBeam, nullptr);
    EXPECT_FALSE(m_Ship->GetTurret(0)->IsFiring());
}

TEST_F(ShipSteerTest, ASelfDestructTurretEmptiesTheShieldFiresNothingAndItsCannonsFireAtTheDeath)
{
    auto bomb = std::make_unique<CTurretComponent>(SComponentDesc{}, kWeaponExplosion);
    SCannonDesc cannon;
    cannon.m_Strength = 30.0f;
    cannon.m_Life = 0.5f;
    cannon.m_ExpAlly = true;
    bomb->InsertCannon(cannon, -1);
    // The cannon inserted before keeps its own value, so the two differ in this flag alone.
    cannon.m_ExpAlly = false;
    bomb->InsertCannon(cannon, -1);
    m_Ship->InsertTurret(std::move(bomb), -1);
    m_Ship->SetScale(2.0f);

    // Steering only empties the shield. The ship is still alive afterwards, and no shot has been
    // made until Update runs.
    m_Ship->Steer(true, {}, false, 0.0f, 1, 1.0f, 1.0, kStep);
    EXPECT_EQ(m_Ship->GetShield(), 0.0f);
    EXPECT_TRUE(m_Mission.m_Specs.empty());
    EXPECT_TRUE(m_Ship->IsAlive());

    m_Ship->Update();
    EXPECT_FALSE(m_Ship->IsAlive());
    std::vector<SShotSpec> cannons;
    for (const SShotSpec& spec : m_Mission.m_Specs)
    {
        // Specs without strength are left out, so that only the shots of the two cannons are
        // counted.
        if (spec.m_Strength != 0.0f)
        {
            cannons.push_back(spec);
        }
    }
    ASSERT_EQ(cannons.size(), 2u);
    // 30 x the scale of 2.
    EXPECT_FLOAT_EQ(cannons[0].m_Strength, 60.0f) << "scaled by the body";
    EXPECT_FLOAT_EQ(cannons[0].m_Life, 0.5f);
    // With m_ExpAlly set the shot carries all 32 force bits, without it just those of the ship.
    EXPECT_EQ(cannons[0].m_Forces, 0xFFFFFFFFu);
    EXPECT_EQ(cannons[1].m_Forces, 1u) << "the ship's own forces";
}

} // namespace

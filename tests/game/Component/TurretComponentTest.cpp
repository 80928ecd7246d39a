/*
 * Drives a turret through its firing cycle against a ship and a recording mission that keeps the
 * shots, sounds and kills it is asked for. A test first calls Trigger(), which decides whether a
 * cannon may fire at the given time, and then Fire(), which makes the shots and returns their
 * number. Pulse weapons wait out their rate between shots, whereas beam weapons keep a link
 * between the cannon and its living beam that both sides must clear. The remaining tests cover dry
 * firing, cloning and cannon getters given a bad index.
 */
#include "Component/TurretComponent.h"

#include "ShipDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The cannon goes into an empty turret and so becomes cannon 0. Without ResetCannons() the tests
// could not rely on it being due at time 0.
std::unique_ptr<CTurretComponent> MakeTurret(int32_t type, float rate = 0.5f, float strength = 1.0f)
{
    auto turret = std::make_unique<CTurretComponent>(SComponentDesc{}, type);
    SCannonDesc cannon;
    cannon.m_Rate = rate;
    cannon.m_Strength = strength;
    cannon.m_Life = 2.0f;
    turret->InsertCannon(cannon, -1);
    turret->ResetCannons();
    return turret;
}

// The mission is not handed to the turrets, yet their shots and sounds end up in it, so it must
// exist before a test fires. Members are destroyed in reverse order: the ship goes first, then the
// description it was built from, then the mission.
class TurretTest : public ::testing::Test
{
protected:
    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
    ShipHolder m_Ship = MakeShip(*m_Desc);
};

// Pulling the trigger has its effect even though it returns false: the shield is emptied. The call
// to Fire() afterwards must not turn this into a shot.
TEST_F(TurretTest, PullingTheTriggerOfWeaponTypeZeroEmptiesTheShieldAndFiresNothing)
{
    const auto turret = MakeTurret(kWeaponExplosion);
    EXPECT_FALSE(turret->PullTrigger(1.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_Ship->GetShield(), 0.0f);
    EXPECT_EQ(turret->Fire(1.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f), 0);
    EXPECT_TRUE(m_Mission.m_Specs.empty());
}

// Dividing the rate by a factor of 0 would make the wait endless. The shot at 0.0 starts the wait,
// and 49.9 and 50.1 lie on either side of its end, clear of rounding at exactly 50.
TEST_F(TurretTest, ARateFactorOfZeroCountsAsOneHundredth)
{
    const auto turret = MakeTurret(kWeaponMissile, 0.5f);
    ASSERT_TRUE(turret->Trigger(0.0, *m_Ship, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(turret->Fire(0.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f), 1);
    EXPECT_FALSE(turret->Trigger(49.9, *m_Ship, 0.0f, 0.0f, 0.0f, 0.0f))
        << "0.5 s / 0.01 = 50 s between shots";
    EXPECT_TRUE(turret->Trigger(50.1, *m_Ship, 0.0f, 0.0f, 0.0f, 0.0f));
}

// After the time and the ship, Fire() takes the forces, the position, the angle, the carrier's
// velocity and the strength factor. The carrier moves at (1, 0) and the cannon fires at 10 along
// the turned direction (0, 1), which adds up to (1, 10). The strength is the cannon's 1 times the
// factor 2.
TEST_F(TurretTest, APulseShotLeavesFromTheCannonInTheShipsFrameWithTheCarrierVelocity)
{
    const auto turret = MakeTurret(kWeaponMissile);
    turret->SetCannonOffsetX(0, 1.0f);
    turret->SetMount(0.0f, 2.0f);
    turret->Trigger(0.0, *m_Ship, 10.0f, 0.0f, 1.5707964f, 1.0f);
    ASSERT_EQ(turret->Fire(0.0, *m_Ship, 3, 10.0f, 0.0f, 1.5707964f, 1.0f, 0.0f, 2.0f), 1);
    const SShotSpec& spec = m_Mission.m_Specs.front();
    // Offset (1, 0) x scale 2 plus the mount (0, 2), turned a quarter: (-2, 2), then moved to (10, 0).
    EXPECT_NEAR(spec.m_Position.x, 8.0f, 1e-4f);
    EXPECT_NEAR(spec.m_Position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(spec.m_Velocity.x, 1.0f, 1e-4f);
    EXPECT_NEAR(spec.m_Velocity.y, 10.0f, 1e-4f) << "the cannon's speed along its direction";
    EXPECT_EQ(spec.m_Forces, 3u);
    EXPECT_FLOAT_EQ(spec.m_Strength, 2.0f);
    EXPECT_EQ(spec.m_Owner, m_Ship.get());
}

TEST_F(TurretTest, NoShotIsMadeWhereThisComputerDoesNotDecideButTheCannonIsNoLongerReady)
{
    m_Mission.m_Authority = false;
    const auto turret = MakeTurret(kWeaponBullet);
    turret->Trigger(0.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(turret->Fire(0.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f), 0);
    // The ready flag is cleared even though no shot was made, so a computer without authority does
    // not go on holding a cannon that is ready to fire.
    EXPECT_FALSE(turret->GetCannon(0)->m_Ready);
    EXPECT_TRUE(m_Mission.m_Specs.empty());
}

// The cannon's life is 2 s, so a held trigger pulls an age of 1.8 back to 1.0. Holding thus renews
// the beam instead of making a second one, while the shock sound is played again, hence two sounds
// for one beam.
TEST_F(TurretTest, AShockHeldKeepsItsBeamAtMostHalfItsLifeAndCeaseFireEndsItAtOnce)
{
    m_Mission.m_Hosting = true;
    const auto turret = MakeTurret(kWeaponShock);
    turret->Trigger(0.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(turret->Fire(0.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f), 1);
    CFakeShot& beam = *m_Mission.m_Shots.front();
    ASSERT_EQ(turret->GetCannon(0)->m_ActiveBeam, &beam);
    beam.m_Age = 1.8f;
    turret->Trigger(0.1, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(beam.m_Age, 1.0f);
    EXPECT_EQ(turret->Fire(0.1, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f), 0) << "one beam per cannon";
    EXPECT_EQ(m_Mission.CountSounds(CTurretComponent::kSoundShock), 2u);

    // Ceasing fire sets the beam's age to its full life and unlinks both sides, the cannon's
    // pointer and the beam's slot. The shot stays in the mission's list, so the reference to it
    // can still be read. The kill carries the beam's network id.
    turret->CeaseFire();
    EXPECT_FLOAT_EQ(beam.m_Age, beam.GetLife());
    EXPECT_EQ(turret->GetCannon(0)->m_ActiveBeam, nullptr);
    EXPECT_EQ(beam.m_Spec.m_BeamSlot, nullptr);
    EXPECT_FALSE(turret->IsFiring());
    ASSERT_EQ(m_Mission.m_Kills.size(), 1u);
    EXPECT_EQ(m_Mission.m_Kills[0].m_NetworkId, beam.m_NetworkId);
}

TEST_F(TurretTest, ABeamThatEndsFreesItsCannon)
{
    const auto turret = MakeTurret(kWeaponLaser);
    turret->Trigger(1.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);
    turret->Fire(1.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_NE(turret->GetCannon(0)->m_ActiveBeam, nullptr);
    // Destroying the shot must reset the cannon's pointer through the beam's slot. Otherwise the
    // cannon would keep a dangling pointer and would count as busy.
    m_Mission.m_Shots.clear();
    EXPECT_EQ(turret->GetCannon(0)->m_ActiveBeam, nullptr);
}

// A click uses up the rate like a shot does: after the one at 1.0 the next is possible from 1.5,
// so 1.2 is silent and 1.6 clicks again.
TEST_F(TurretTest, DryFireClicksOnlyWhenACannonCouldFire)
{
    const auto turret = MakeTurret(kWeaponBullet, 0.5f);
    turret->DryFire(1.0, 2.0f, 3.0f);
    ASSERT_EQ(m_Mission.CountSounds(CTurretComponent::kSoundDryFire), 1u);
    EXPECT_EQ(m_Mission.m_Sounds[0].m_Point.x, 2.0f);
    turret->DryFire(1.2, 2.0f, 3.0f);
    EXPECT_EQ(m_Mission.CountSounds(CTurretComponent::kSoundDryFire), 1u)
        << "every cannon waits a rate again";
    turret->DryFire(1.6, 2.0f, 3.0f);
    EXPECT_EQ(m_Mission.CountSounds(CTurretComponent::kSoundDryFire), 2u);
}

// The source is made to fire first so that there is state a copy could wrongly take over. A beam
// has a single slot to clear when it ends; if the copy shared the pointer, one of the two cannons
// would be left with a dangling one.
TEST_F(TurretTest, ACopyKeepsMountTypeAndGroupButNeitherFiresNorFeedsABeam)
{
    const auto turret = MakeTurret(kWeaponLaser);
    turret->SetMount(1.5f, -2.0f);
    turret->SetMountAngle(0.25f);
    turret->SetFireGroup(3);
    turret->SetInstalled(true);
    turret->Trigger(1.0, *m_Ship, 0.0f, 0.0f, 0.0f, 1.0f);
    turret->Fire(1.0, *m_Ship, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(turret->IsFiring());
    ASSERT_NE(turret->GetCannon(0)->m_ActiveBeam, nullptr);

    const std::unique_ptr<CComponent> clone = turret->Clone();
    auto* const copy = dynamic_cast<CTurretComponent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMountX(), 1.5f);
    EXPECT_EQ(copy->GetMountY(), -2.0f);
    EXPECT_EQ(copy->GetMountAngle(), 0.25f);
    EXPECT_EQ(copy->GetWeaponType(), kWeaponLaser);
    EXPECT_EQ(copy->GetFireGroup(), 3);
    EXPECT_FALSE(copy->IsFiring());
    EXPECT_FALSE(copy->IsInstalled());
    ASSERT_EQ(copy->GetCannonCount(), 1);
    EXPECT_EQ(copy->GetCannon(0)->m_ActiveBeam, nullptr);
    EXPECT_FLOAT_EQ(copy->GetCannonRate(0), 0.5f);
}

TEST(TurretValuesTest, CannonGettersOutOfRangeGiveZeroFalseOrError)
{
    CTurretComponent turret;
    // The turret has no cannons, so even index 0 is out of range. The setter must not create one,
    // which the count after the loop confirms.
    for (const int32_t index : {-1, 0, 5})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(turret.GetCannon(index), nullptr);
        EXPECT_EQ(turret.GetCannonStrength(index), 0.0f);
        EXPECT_EQ(turret.GetCannonColor1(index), 0u);
        EXPECT_FALSE(turret.GetCannonGravity(index));
        EXPECT_EQ(turret.GetCannonEquationX(index), "error");
        EXPECT_EQ(turret.GetCannonEquationY(index), "error");
        turret.SetCannonStrength(index, 4.0f);
    }
    EXPECT_EQ(turret.GetCannonCount(), 0);
}

TEST(TurretValuesTest, WeaponTypeNames)
{
    // 9 and -1 lie just outside the named types, and 0 has no name of its own either.
    const std::vector<std::pair<int32_t, std::string>> rows{{0, "Unknown"}, {1, "Bullet"},    {4, "Laser"},
                                                            {5, "Shock"},   {8, "Proximity"}, {9, "Unknown"},
                                                            {-1, "Unknown"}};
    for (const auto& [type, name] : rows)
    {
        EXPECT_EQ(CTurretComponent::WeaponTypeName(type), name) << type;
    }
}

} // namespace

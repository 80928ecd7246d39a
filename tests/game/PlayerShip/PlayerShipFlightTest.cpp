/*
 * Checks how input, aim and outside motion become the velocity and spin of the ship's body. Input
 * and aim are stored first and take effect in the next Step, so the tests set them, step once and
 * read the body. FlyingShip builds a ship whose total weight is 1, which makes the engine value
 * its top speed.
 */
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

// A ship with a hull whose engine and weight give the top speed, control 1000 (capped to 100).
PlayerShipHolder FlyingShip(CFakePilot& pilot, const float engine, const float control = 100.0f)
{
    SObjectStats stats{0.0f};
    stats.m_Engine = engine;
    stats.m_ControlSpeed = control;
    stats.m_Shield = 100.0f;
    stats.m_Battery = 100.0f;
    // The pilot owns the hull, so callers declare the pilot before the ship and the ship is
    // released first.
    CHullComponent* const hull = pilot.Hold(MakeHull({126}, stats));
    PlayerShipHolder ship = MakePlayerShip();
    ship->SetPlayer(&pilot);
    ship->SetHull(hull);
    return ship;
}

TEST(PlayerShipFlightTest, ALongInputIsCutToLengthOneWhileTheInputIsLimited)
{
    CFakePilot pilot;
    const PlayerShipHolder ship = FlyingShip(pilot, 2.0f);
    // The input has length 5, so it is cut to 3/5 and 4/5. With a top speed of 2 the body then
    // reaches 1.2 and 1.6.
    ship->SetMoveInput({3.0f, 4.0f, 0.0f});
    const auto [v, limit] = ship->GetSteeringInput();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_FLOAT_EQ(limit, 2.0f);

    ship->Step(0.0, 1.0f / 30.0f);
    EXPECT_TRUE(ship->HasMoved());
    EXPECT_NEAR(ship->GetBody()->GetVelocity().x, 1.2f, 1e-4f) << "top speed 2 along the cut input";
    EXPECT_NEAR(ship->GetBody()->GetVelocity().y, 1.6f, 1e-4f);
}

TEST(PlayerShipFlightTest, ADashLiftsTheLimitToItsInputLengthInTopSpeeds)
{
    CFakePilot pilot;
    const PlayerShipHolder ship = FlyingShip(pilot, 2.0f);
    ship->SetLimitInput(false);
    ship->SetMoveInput({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ship->GetMoveInput().x, 0.0f) << "input is not taken during a dash";
    ship->SetLimitInput(true);
    // The long input is given while it is still limited, because a dash takes no new input. It is
    // stored uncut, so lifting the limit afterwards brings back the full length of 5 and a limit
    // of 5 * 2 = 10.
    ship->SetMoveInput({3.0f, 4.0f, 0.0f});
    ship->SetLimitInput(false);
    const auto [v, limit] = ship->GetSteeringInput();
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(limit, 5.0f * 2.0f);
}

struct SAimRow
{
    const char* m_Name;
    float m_Degrees;
    float m_Expected;
};

// Carries nothing of its own; it gives the parameterised test a suite name apart from the plain
// tests.
class PlayerShipAimTest : public testing::TestWithParam<SAimRow>
{
};

TEST_P(PlayerShipAimTest, TheTargetSpinIsTheGainOrWhatTurnsTheRestInOneStep)
{
    CFakePilot pilot;
    // Top speed 1: e = 4.
    const PlayerShipHolder ship = FlyingShip(pilot, 1.0f);
    // The ship starts at angle zero, so the angle of the aim is also the angle left to turn.
    const float angle = GetParam().m_Degrees * kDegree;
    ship->SetAim({std::cos(angle), std::sin(angle), 0.0f}, 1.0f / 30.0f);
    EXPECT_NEAR(ship->GetTargetSpin(), GetParam().m_Expected, 1e-3f);
}

// Turning 10 degrees, about 0.175 radians, in a thirtieth of a second would take about 5.2 radians
// per second, so the gain of 4 holds. A tenth of a degree needs only about 0.052, which is used as
// it is so that the ship does not overshoot.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerShipAimTest,
                         testing::Values(SAimRow{"TenDegreesNeedsMoreThanOneStep", 10.0f, 4.0f},
                                         SAimRow{"TenDegreesTheOtherWay", -10.0f, -4.0f},
                                         SAimRow{"ATenthOfADegreeInOneStep", 0.1f, 0.1f * kDegree * 30.0f}),
                         [](const testing::TestParamInfo<SAimRow>& info) { return info.param.m_Name; });

TEST(PlayerShipFlightTest, TheStepSpinsTheBodyAndThenForgetsTheTargetSpin)
{
    CFakePilot pilot;
    const PlayerShipHolder ship = FlyingShip(pilot, 1.0f);
    ship->SetAim({0.0f, 1.0f, 0.0f}, 1.0f / 30.0f);
    ship->Step(0.0, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(ship->GetBody()->GetAngularVelocity().z, 4.0f);
    // Without this reset the ship would keep turning after the aim stops being renewed.
    EXPECT_EQ(ship->GetTargetSpin(), 0.0f);
    EXPECT_FALSE(ship->HasMoved());
}

TEST(PlayerShipFlightTest, TheRailsMotionIsCarriedByTheShipOnce)
{
    CFakePilot pilot;
    const PlayerShipHolder ship = FlyingShip(pilot, 1.0f);
    ship->SetRailsVelocity({2.0f, 0.0f, 0.0f});
    ship->Step(0.0, 1.0f / 30.0f);
    EXPECT_NEAR(ship->GetBody()->GetVelocity().x, 2.0f, 1e-5f);
    // The same motion is given again before the second step. The ship replaces the earlier share
    // instead of adding to it, so the body stays at 2 and not 4, and its own velocity stays at 0.
    ship->SetRailsVelocity({2.0f, 0.0f, 0.0f});
    ship->Step(0.0, 1.0f / 30.0f);
    EXPECT_NEAR(ship->GetBody()->GetVelocity().x, 2.0f, 1e-5f) << "not added a second time";
    EXPECT_NEAR(ship->GetOwnVelocity().x, 0.0f, 1e-5f);
}

} // namespace

#include "Ship/ShipSway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

TEST(ShipSwayTest, FlyingAheadPitchesTheNoseDownAndSideSpeedRollsWithinTheLargestSway)
{
    SShipSway sway;
    // Heading a quarter turn: the body's forward axis is +y.
    const float heading = std::numbers::pi_v<float> / 2;
    StepShipSway(sway, 0.2f, 10.0f, {0.0f, 10.0f, 0.0f}, heading, 0.05f);
    EXPECT_NEAR(sway.m_Pitch, 0.05f * 10.0f * -0.2f, 1e-5f) << "eases toward -maxSway at full speed";
    EXPECT_NEAR(sway.m_Roll, 0.0f, 1e-5f);
    for (int step = 0; step < 100; ++step)
    {
        StepShipSway(sway, 0.2f, 10.0f, {0.0f, 30.0f, 0.0f}, heading, 0.05f);
    }
    EXPECT_FLOAT_EQ(sway.m_Pitch, -0.2f) << "never beyond the largest sway";

    SShipSway side;
    StepShipSway(side, 0.2f, 10.0f, {-10.0f, 0.0f, 0.0f}, heading, 0.05f);
    EXPECT_GT(side.m_Roll, 0.0f) << "moving to the ship's left rolls it";
    SShipSway still = side;
    StepShipSway(still, 0.2f, 0.0f, {-10.0f, 0.0f, 0.0f}, heading, 0.05f);
    EXPECT_EQ(still.m_Roll, side.m_Roll) << "a ship without top speed keeps its tilt";
}

TEST(ShipSwayTest, TheWorldMatrixScalesTurnsAndPlacesTheTiltedModel)
{
    const Corvath::Matrix4 plain =
        ShipWorldMatrix({}, 2.0f, std::numbers::pi_v<float> / 2, {3.0f, 4.0f, 0.0f});
    // The model's x axis becomes world +y, twice as long; the translation sits in the last row.
    EXPECT_NEAR(plain[0], 0.0f, 1e-6f);
    EXPECT_NEAR(plain[1], 2.0f, 1e-6f);
    EXPECT_EQ(plain[12], 3.0f);
    EXPECT_EQ(plain[13], 4.0f);
    EXPECT_EQ(plain[15], 1.0f);

    const Corvath::Matrix4 tilted = ShipWorldMatrix({0.3f, 0.0f}, 1.0f, 0.0f, {});
    // Pitch about the model's y axis moves its nose out of the play plane.
    EXPECT_NEAR(tilted[2], -std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(tilted[0], std::cos(0.3f), 1e-6f);
}

} // namespace

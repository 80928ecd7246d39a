/*
 * Checks the formulas behind aiming: how strongly a near object attracts the aim, and how a point
 * is held inside the part of the world the camera sees. All of them are free functions without
 * state, so the tables give inputs and the results worked out by hand.
 */
#include "Player/PlayerAimMath.h"

#include <gtest/gtest.h>

namespace
{

struct SAssistRow
{
    const char* m_Name;
    float m_D;
    float m_Weight;
    float m_Pull;
};

class PlayerAimAssistTest : public testing::TestWithParam<SAssistRow>
{
};

// The pull rises to 1.9 at distance 2 and falls to 0 at 3, so 1 and 2.5 both give 0.95: at 2.5 it
// is (1 - 0.5) x 1.9. The weight only falls, there (1 - 2.5 / 3)^3 = 0.0046296.
TEST_P(PlayerAimAssistTest, NearObjectsWeighMoreAndPullUpToTwoAway)
{
    EXPECT_NEAR(AimAssistWeight(GetParam().m_D), GetParam().m_Weight, 1e-6f);
    EXPECT_NEAR(AimAssistPull(GetParam().m_D), GetParam().m_Pull, 1e-6f);
}

// Weight (1 - d/3)^3; pull 0.95 d up to 2, then (1 - (d - 2)) x 1.9.
INSTANTIATE_TEST_SUITE_P(Distances, PlayerAimAssistTest,
                         testing::Values(SAssistRow{"One", 1.0f, 0.2962963f, 0.95f},
                                         SAssistRow{"Two", 2.0f, 0.0370370f, 1.9f},
                                         SAssistRow{"TwoAndAHalf", 2.5f, 0.0046296f, 0.95f},
                                         SAssistRow{"Three", 3.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return info.param.m_Name; });

struct SClampRow
{
    const char* m_Name;
    Corvath::Vector3 m_Point;
    float m_Angle;
    bool m_Clamped;
    Corvath::Vector3 m_Kept;
};

class PlayerScreenClampTest : public testing::TestWithParam<SClampRow>
{
};

TEST_P(PlayerScreenClampTest, APointIsKeptInsideTheVisibleField)
{
    // ClampToScreen changes the point in place and returns whether it had to, so it works on a
    // copy of the row's point.
    Corvath::Vector3 point = GetParam().m_Point;
    EXPECT_EQ(ClampToScreen(point, {1.0f, 2.0f, -20.0f}, GetParam().m_Angle), GetParam().m_Clamped);
    EXPECT_NEAR(point.x, GetParam().m_Kept.x, 1e-4f);
    EXPECT_NEAR(point.y, GetParam().m_Kept.y, 1e-4f);
}

// The camera at (1, 2, -20): half height 10, half width 13.333.
INSTANTIATE_TEST_SUITE_P(
    Points, PlayerScreenClampTest,
    testing::Values(SClampRow{"Inside", {5.0f, 5.0f, 0.0f}, 0.0f, false, {5.0f, 5.0f, 0.0f}},
                    SClampRow{"PastTheCorner", {50.0f, 50.0f, 0.0f}, 0.0f, true, {14.333333f, 12.0f, 0.0f}},
                    SClampRow{"PastTheBottom", {3.0f, -30.0f, 0.0f}, 0.0f, true, {3.0f, -8.0f, 0.0f}},
                    SClampRow{"TurnedAQuarter", {30.0f, 2.0f, 0.0f}, 1.5707964f, true, {11.0f, 2.0f, 0.0f}}),
    [](const auto& info) { return info.param.m_Name; });

TEST(PlayerScreenTest, TheVisibleFieldIsFourByThreeAtHalfTheCameraDistance)
{
    // The camera's z goes in with its sign, and the results are positive: 20 / 2 = 10, and 10 x 4
    // / 3 = 13.333.
    EXPECT_FLOAT_EQ(ScreenHalfHeight(-20.0f), 10.0f);
    EXPECT_NEAR(ScreenHalfWidth(-20.0f), 13.333333f, 1e-5f);
}

} // namespace

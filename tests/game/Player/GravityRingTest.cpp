/*
 * Checks the circle of marks that shows the reach of the player's gravity beam. Build sets the
 * marks and the colour from a centre, a radius and the player's colour, and Turn advances the
 * rotation. The last test goes through CPlayer, where a step has to do both.
 */
#include "Player/GravityRing.h"

#include "PlayerDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

TEST(GravityRingTest, MarksStandEveryTenDegreesOnTheCircleInThePlayersColourAtLowAlpha)
{
    CGravityRing ring;
    ring.Build({1.0f, 2.0f, 0.0f}, 4.0f, 0xFF20C040u);
    // Only the alpha in the top byte changes, from 0xFF to 0x3F.
    EXPECT_EQ(ring.GetColour(), 0x3F20C040u);
    const auto& marks = ring.GetMarks();
    EXPECT_NEAR(marks[0].m_Position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(marks[0].m_Position.y, 2.0f, 1e-5f);
    // Mark 9 stands at 90 degrees, so the radius of 4 goes onto y: (1, 2 + 4).
    EXPECT_NEAR(marks[9].m_Position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(marks[9].m_Position.y, 6.0f, 1e-5f);
    EXPECT_NEAR(marks[35].m_Angle, 35.0f * std::numbers::pi_v<float> / 18.0f, 1e-5f);
}

TEST(GravityRingTest, TheRingTurnsEachStepAndWrapsAtAFullTurn)
{
    CGravityRing ring;
    ring.Turn();
    EXPECT_FLOAT_EQ(ring.GetRotation(), 0.005f);
    for (int32_t i = 0; i < 1300; ++i)
    {
        ring.Turn();
    }
    EXPECT_GE(ring.GetRotation(), 0.0f);
    EXPECT_LT(ring.GetRotation(), 2.0f * std::numbers::pi_v<float>);
    // 1301 turns of 0.005 make 6.505, which less a full turn leaves about 0.222. The wide
    // tolerance allows for the rounding of that many additions.
    EXPECT_NEAR(ring.GetRotation(), 1301 * 0.005f - 2.0f * std::numbers::pi_v<float>, 1e-3f);
}

TEST(GravityRingTest, AStepOnTheGravityBeamTurnsTheRingAroundTheShip)
{
    SPlayerRig rig;
    SObjectStats stats{0.0f};
    stats.m_Shield = 10.0f;
    stats.m_GravityLength = 3.0f;
    rig.m_Record.GetShip().SetHull(rig.Hold(MakeHull({126}, stats)));
    rig.m_Record.GetShip().RebuildFromComponents();
    rig.m_Player->StartMission();
    // The rest holds only while gravity is the current action.
    ASSERT_EQ(rig.m_Player->GetCurrentAction(), CPlayer::kActionGravity);
    SPlayerStep step;
    step.m_Dt = 0.1f;
    rig.m_Player->Step(step);
    const CGravityRing& ring = rig.m_Player->GetGravityRing();
    // One step turns the ring once, by 0.005, although the step lasts 0.1 s.
    EXPECT_FLOAT_EQ(ring.GetRotation(), 0.005f);
    const Corvath::Vector3 at = rig.m_Record.GetShip().GetPosition();
    EXPECT_NEAR(std::hypot(ring.GetMarks()[4].m_Position.x - at.x, ring.GetMarks()[4].m_Position.y - at.y),
                rig.m_Record.GetShip().GetStats().m_GravityLength, 1e-4f);
}

} // namespace

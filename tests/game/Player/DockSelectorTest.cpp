/*
 * Checks how a steered vector picks one of nine slots, the centre and eight directions around it.
 * SlotOf maps a vector to its slot, while a CDockSelector keeps a vector between calls: Open
 * places it on a slot, and Steer moves it and eases a highlight towards the slot it has reached.
 */
#include "Player/DockSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

struct SSlotRow
{
    const char* m_Name;
    float m_Length;
    float m_Angle;
    int32_t m_Slot;
};

class DockSelectorSlotTest : public testing::TestWithParam<SSlotRow>
{
};

TEST_P(DockSelectorSlotTest, TheSlotIsTheCentreOrTheEighthOfTheCircle)
{
    // The rows give length and angle, while SlotOf takes x and y.
    const float x = GetParam().m_Length * std::cos(GetParam().m_Angle);
    const float y = GetParam().m_Length * std::sin(GetParam().m_Angle);
    EXPECT_EQ(CDockSelector::SlotOf(x, y), GetParam().m_Slot);
}

// Slot 1 is centred on angle 0, so its edges lie at pi / 8 to either side: just past the upper one
// begins slot 2, just below the lower one slot 8. A short vector such as 0.4 is the centre at any
// angle. The row names become test names, which may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Vectors, DockSelectorSlotTest,
    testing::Values(SSlotRow{"HalfWayIsTheCentre", 0.4f, 0.3f, 0}, SSlotRow{"Right", 1.0f, 0.0f, 1},
                    SSlotRow{"JustBelowRight", 1.0f, -kPi / 8.0f + 0.001f, 1},
                    SSlotRow{"JustBelowTheFirstEdge", 1.0f, -kPi / 8.0f - 0.001f, 8},
                    SSlotRow{"JustPastTheFirstEdge", 1.0f, kPi / 8.0f + 0.001f, 2},
                    SSlotRow{"Up", 1.0f, kPi / 2.0f, 3}, SSlotRow{"UpLeft", 1.0f, 3.0f * kPi / 4.0f, 4},
                    SSlotRow{"Left", 1.0f, kPi, 5}, SSlotRow{"LeftFromBelow", 1.0f, -kPi + 0.01f, 5},
                    SSlotRow{"DownLeft", 1.0f, -3.0f * kPi / 4.0f, 6}, SSlotRow{"Down", 1.0f, -kPi / 2.0f, 7},
                    SSlotRow{"DownRight", 1.0f, -kPi / 4.0f, 8}),
    [](const auto& info) { return info.param.m_Name; });

TEST(DockSelectorTest, InputAlongTheVectorGainsTwiceAsFastAndTheLengthStaysAtMostOne)
{
    CDockSelector selector;
    selector.Open(1);
    // Steer returns whether the slot changed. From (1, 0) the first step brings x to 0.5, which
    // still counts as slot 1, and the next one falls below that into the centre.
    EXPECT_FALSE(selector.Steer(-1.0f, 0.0f, 0.1f));
    EXPECT_NEAR(selector.GetX(), 0.5f, 1e-6f);
    EXPECT_TRUE(selector.Steer(-1.0f, 0.0f, 0.01f));
    EXPECT_EQ(selector.GetSlot(), 0);
    // A full second upwards would carry the vector far past the circle, so its length is cut back
    // to 1.
    selector.Steer(0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(std::hypot(selector.GetX(), selector.GetY()), 1.0f, 1e-6f);
    EXPECT_EQ(selector.GetSlot(), 3);
}

TEST(DockSelectorTest, TheHighlightEasesTowardTheSlotsDirection)
{
    CDockSelector selector;
    selector.Open(0);
    selector.Steer(1.0f, 0.0f, 0.1f);
    // Slot 1 now: a step of 0.05 s closes half of the highlight's distance to (1, 0).
    ASSERT_EQ(selector.GetSlot(), 1);
    // A step of 0.1 s closes the whole distance.
    EXPECT_NEAR(selector.GetHighlightX(), 1.0f, 1e-6f);
    selector.Steer(0.0f, -1.0f, 0.1f);
    selector.Steer(0.0f, -1.0f, 0.1f);
    ASSERT_EQ(selector.GetSlot(), 8);
    const float before = selector.GetHighlightX();
    // No input, so only the highlight moves. The gap to slot 8's direction at -45 degrees is
    // measured before and after, and must halve.
    selector.Steer(0.0f, 0.0f, 0.05f);
    EXPECT_NEAR(selector.GetHighlightX() - std::cos(-kPi / 4.0f), (before - std::cos(-kPi / 4.0f)) * 0.5f,
                1e-5f);
}

} // namespace

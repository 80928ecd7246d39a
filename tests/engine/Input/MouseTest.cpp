/*
 * Feeds SDL mouse events to the input object and checks the mouse both as ten numbered inputs and
 * as a pointer with a position. Pushed events count only once m_Input.Poll() has run, and motion
 * and wheel values belong to that one poll. Inputs 0 to 3 are buttons; 4 to 9 are the two
 * directions of each axis, and a movement shows as a positive value on the side it went to.
 */
#include "InputFixture.h"

#include "Input/PointerDevice.h"

#include <string>

namespace
{

using namespace Corvath;
using namespace sdl_injection;

class MouseTest : public InputFixture
{
protected:
    // Fixes the sensitivity at 0.2 so the expected numbers below hold. The base SetUp goes first,
    // because Pointer() reaches the device through the fixture's mouse.
    void SetUp() override
    {
        InputFixture::SetUp();
        Pointer().SetSensitivity(0.2f);
    }

    // The same device seen through its pointer interface. The cast is to a reference, so a mouse
    // without that interface throws std::bad_cast instead of giving null.
    IPointerDevice& Pointer() { return dynamic_cast<IPointerDevice&>(Mouse()); }
};

// 10 counts to the right give 10 * 0.2 = 2 on input 4, and 30 counts up give 6 on input 7, while
// the opposite sides, 5 and 6, stay 0. The pointer keeps the sign instead: its y is -6.
TEST_F(MouseTest, MotionReadsInCountsTimesTheSensitivityOnItsSide)
{
    PushMouseMove(10, -30);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(4), 2.0f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(5), 0.0f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(6), 0.0f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(7), 6.0f);
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Delta.x, 2.0f);
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Position.y, -6.0f);

    // No event was pushed since the last poll.
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(4), 0.0f) << "motion is of the last poll only";
}

// One notch gives 120 * 0.2 * 0.2 = 4.8 on input 8, or on input 9 when turned the other way, while
// the pointer's z moves by just 0.2.
TEST_F(MouseTest, OneWheelNotchReads48AndMovesZByTheSensitivity)
{
    PushWheel(1);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(8), 120 * 0.2f * 0.2f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(9), 0.0f);
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Position.z, 0.2f);
    EXPECT_EQ(Mouse().GetActiveInput(), 8);

    PushWheel(-1);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(9), 4.8f);
    EXPECT_EQ(Mouse().GetActiveInput(), 9);
}

// 50 counts of motion would be enough to make input 4 active, yet the button, input 2, is
// reported.
TEST_F(MouseTest, ButtonsRead1000AndComeFirstAsTheActiveInput)
{
    PushMouseMove(50, 0);
    PushMouseButton(SDL_BUTTON_MIDDLE, true);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(2), 1000.0f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(0), 0.0f);
    EXPECT_EQ(Mouse().GetActiveInput(), 2);
    PushMouseButton(SDL_BUTTON_MIDDLE, false);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Mouse().GetValue(2), 0.0f);
}

// A motion in raw counts and the input that should become active, with -1 for none.
struct ActiveMotionCase
{
    const char* name;
    int32_t dx;
    int32_t dy;
    int32_t expected;
};

class ActiveMotionTest : public MouseTest, public ::testing::WithParamInterface<ActiveMotionCase>
{
};

// The limit applies to the counts before the sensitivity: 5 is not enough, 6 is. When both axes
// pass it, x is taken first, so (-9, 9) gives 5 and not 6.
TEST_P(ActiveMotionTest, NeedsMoreThan5Counts)
{
    PushMouseMove(GetParam().dx, GetParam().dy);
    m_Input.Poll();
    EXPECT_EQ(Mouse().GetActiveInput(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, ActiveMotionTest,
    ::testing::Values(ActiveMotionCase{"Still", 0, 0, -1}, ActiveMotionCase{"Five", 5, -5, -1},
                      ActiveMotionCase{"Right", 6, 0, 4}, ActiveMotionCase{"Left", -6, 0, 5},
                      ActiveMotionCase{"Down", 0, 6, 6}, ActiveMotionCase{"Up", 0, -6, 7},
                      ActiveMotionCase{"XBeforeY", -9, 9, 5}),
    [](const ::testing::TestParamInfo<ActiveMotionCase>& info) { return std::string(info.param.name); });

// Walks the ten codes and then one step past each end, where the name is empty and the value 0.
TEST_F(MouseTest, InputsHaveTheirNames)
{
    const char* const names[] = {"Left",    "Right",   "Middle",  "Other",   "+X Axis",
                                 "-X Axis", "-Y Axis", "+Y Axis", "+Z Axis", "-Z Axis"};
    for (int32_t code = 0; code < 10; ++code)
    {
        EXPECT_EQ(Mouse().GetInputName(code), names[code]);
    }
    EXPECT_EQ(Mouse().GetInputName(10), "");
    EXPECT_EQ(Mouse().GetInputName(-1), "");
    EXPECT_FLOAT_EQ(Mouse().GetValue(10), 0.0f);
    EXPECT_FLOAT_EQ(Mouse().GetValue(-1), 0.0f);
}

// With y from 0 to 600, the setter turns 0.5 into (0.5 + 1) / 2 * 600 = 450. The motion of 5000
// counts would add 1000, so the clamp stops y at 600, which reads back as -1 in m_Normalized.
TEST_F(MouseTest, TheSettersWorkOnTheDevicesOwnPointer)
{
    Pointer().SetBounds({800, 600, 0}, {0, 0, 0});
    Pointer().EnableClamp();
    Pointer().ResetNormalizedPosition({0, 0.5f, 0});
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Position.y, 450.0f);

    PushMouseMove(0, 5000);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Position.y, 600.0f);
    EXPECT_FLOAT_EQ(Pointer().GetPointer().m_Normalized.y, -1.0f);
}

} // namespace

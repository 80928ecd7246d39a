/*
 * Plugs a virtual pad into SDL and checks how the input object reads it: axis scaling, triggers,
 * buttons, input names and the choice of the active input. Each axis is split into two codes from
 * 1000 on, one for each side, and buttons use their own index as code. A change to the virtual pad
 * becomes visible only after the next poll.
 */
#include "InputFixture.h"
#include "VirtualPad.h"

#include <memory>
#include <string>

namespace
{

using namespace Corvath;

// A controller pad attached to the input object as device 2.
class GamepadTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // The pad arrives after the base class has attached, and pads are looked up only during an
        // attachment, so a second Attach is needed. The count must be exactly 3; another pad
        // connected to the machine would fail it.
        m_Pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), 3);
    }
    void TearDown() override
    {
        // The input object shuts down while the pad still exists, in the reverse order of the
        // set-up.
        InputFixture::TearDown();
        m_Pad.reset();
    }

    // Devices 0 and 1 are the keyboard and the mouse. The count asserted in SetUp guarantees that
    // device 2 is there.
    IInputDevice& Gamepad() { return *m_Input.GetDevice(2); }

    std::unique_ptr<VirtualPad> m_Pad;
};

struct DeflectionCase
{
    const char* name;
    double fraction;
    float positive; // the value of the axis's positive half (code 1000)
    float negative; // and of its negative half (1001)
};

class DeflectionTest : public GamepadTest, public ::testing::WithParamInterface<DeflectionCase>
{
};

// 1000 x (|p| - 0.25) / (0.95 - 0.25), clamped to 0..1000, read as 0 to 1.
TEST_P(DeflectionTest, ReadsOnItsSideWithTheDeadZoneAndSaturation)
{
    m_Pad->SetAxis(0, GetParam().fraction);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Gamepad().GetValue(1000), GetParam().positive);
    EXPECT_FLOAT_EQ(Gamepad().GetValue(1001), GetParam().negative);
}

// At 0.6 the formula gives 1000 x 0.35 / 0.7 = 500, read as 0.5. A full deflection would give 1071
// and is cut to 1000. The side not pushed stays at 0.
INSTANTIATE_TEST_SUITE_P(Deflections, DeflectionTest,
                         ::testing::Values(DeflectionCase{"InsideTheDeadZone", 0.2, 0, 0},
                                           DeflectionCase{"SixtyPercent", 0.6, 0.5f, 0},
                                           DeflectionCase{"SixtyPercentBackward", -0.6, 0, 0.5f},
                                           DeflectionCase{"AtTheSaturation", 0.95, 1.0f, 0},
                                           DeflectionCase{"Full", 1.0, 1.0f, 0}),
                         [](const ::testing::TestParamInfo<DeflectionCase>& info)
                         { return std::string(info.param.name); });

TEST_F(GamepadTest, TriggersAtRestReadZero)
{
    m_Input.Poll();
    // Six axes with two sides each fill the codes 1000 to 1011.
    for (int32_t code = 1000; code < 1012; ++code)
    {
        EXPECT_FLOAT_EQ(Gamepad().GetValue(code), 0.0f) << code;
    }
    EXPECT_EQ(Gamepad().GetActiveInput(), -1);

    // Codes do not follow the axis index: axis 5 reads at 1010, and axis 2 at 1006 and 1007.
    m_Pad->SetRawAxis(5, 32767); // the right trigger, fully pressed
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Gamepad().GetValue(1010), 1.0f);
    EXPECT_EQ(Gamepad().GetActiveInput(), 1010);
}

// The stick is still fully pushed when button 3 goes down, so the second answer shows that buttons
// are searched before axes.
TEST_F(GamepadTest, ButtonsRead1AndComeFirstAsTheActiveInput)
{
    m_Pad->SetAxis(1, -1.0);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Gamepad().GetValue(1003), 1.0f);
    EXPECT_EQ(Gamepad().GetActiveInput(), 1003) << "the stick pushed up";

    m_Pad->SetButton(3, true);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Gamepad().GetValue(3), 1.0f);
    EXPECT_EQ(Gamepad().GetActiveInput(), 3);
    EXPECT_EQ(Gamepad().GetButtonCount(), 15);
}

TEST_F(GamepadTest, AnAxisIsActiveOnlyBeyond800)
{
    // 1000 x 0.55 / 0.7 = 786 stays under the limit of 800, while 0.85 gives 857. The limit
    // applies to the scaled value, not to the raw deflection.
    m_Pad->SetAxis(2, 0.8); // the right stick: 786 after the dead zone
    m_Input.Poll();
    EXPECT_EQ(Gamepad().GetActiveInput(), -1);
    m_Pad->SetAxis(2, -0.85);
    m_Input.Poll();
    EXPECT_EQ(Gamepad().GetActiveInput(), 1007);
}

struct PadNameCase
{
    int32_t code;
    const char* name;
};

class PadNameTest : public GamepadTest, public ::testing::WithParamInterface<PadNameCase>
{
};

TEST_P(PadNameTest, IsTheNameOfItsInput)
{
    EXPECT_EQ(Gamepad().GetInputName(GetParam().code), GetParam().name);
}

// Names follow the code, whether or not the pad has that input: "Input" up to 127, and "Pad" for
// whatever is neither a button nor an axis side. The positive side does not always come first:
// 1002 is -Y and 1004 is -Z. GoogleTest allows no minus sign in a test name, so -1 is called
// Code9999; a second negative code would produce the same name again.
INSTANTIATE_TEST_SUITE_P(Codes, PadNameTest,
                         ::testing::Values(PadNameCase{5, "Input 5"}, PadNameCase{0, "Input 0"},
                                           PadNameCase{127, "Input 127"}, PadNameCase{128, "Pad 128"},
                                           PadNameCase{200, "Pad 200"}, PadNameCase{1000, "+X Axis"},
                                           PadNameCase{1001, "-X Axis"}, PadNameCase{1002, "-Y Axis"},
                                           PadNameCase{1003, "+Y Axis"}, PadNameCase{1004, "-Z Axis"},
                                           PadNameCase{1005, "+Z Axis"}, PadNameCase{1006, "+X2 Axis"},
                                           PadNameCase{1007, "-X2 Axis"}, PadNameCase{1008, "+Y2 Axis"},
                                           PadNameCase{1009, "-Y2 Axis"}, PadNameCase{1010, "+Z2 Axis"},
                                           PadNameCase{1011, "-Z2 Axis"}, PadNameCase{1012, "Pad 1012"},
                                           PadNameCase{-1, "Pad -1"}),
                         [](const ::testing::TestParamInfo<PadNameCase>& info)
                         { return "Code" + std::to_string(info.param.code < 0 ? 9999 : info.param.code); });

TEST_F(GamepadTest, CodesThePadDoesNotHaveReadZero)
{
    // Button 0 is held so that a code wrongly resolved to it would read 1. The codes lie just
    // outside the ranges of buttons and axes.
    m_Pad->SetButton(0, true);
    m_Input.Poll();
    for (const int32_t code : {-1, 128, 999, 1012})
    {
        EXPECT_FLOAT_EQ(Gamepad().GetValue(code), 0.0f) << code;
    }
}

} // namespace

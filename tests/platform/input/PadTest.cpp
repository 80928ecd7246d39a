/*
 * Attaches virtual joysticks through SDL, moves their axes and buttons, and checks what a pad
 * device opened by instance ID reads. Pads with a controller mapping must deliver the common axis
 * and button order, while unmapped ones deliver their own numbering. Sticks read -1000 to 1000 and
 * triggers 0 to 1000, both with a dead zone and saturation. A virtual pad has to be attached
 * before the device is opened and stay attached while it is read.
 */
#include "InputFixture.h"
#include "VirtualPad.h"

#include <algorithm>
#include <string>

namespace
{

using namespace platform::input;

// These number the virtual controller's axes, not the fields of PadState: the triggers at 4 and 5
// are read back as m_Z and m_RotationZ.
constexpr int kLeftX = 0;
constexpr int kLeftY = 1;
constexpr int kRightX = 2;
constexpr int kRightY = 3;
constexpr int kLeftTrigger = 4;
constexpr int kRightTrigger = 5;

class PadTest : public InputFixture
{
protected:
    // Uses EXPECT because ASSERT does not compile in a function that returns a value; the caller
    // gets a state back even after a failed read.
    static PadState Read(Device& pad)
    {
        PadState state;
        EXPECT_TRUE(pad.ReadPad(state));
        return state;
    }
};

TEST_F(PadTest, AnAttachedPadIsListedAndOpens)
{
    // VirtualPad cannot be copied or moved; returning one by value relies on C++17's guaranteed
    // elision.
    const VirtualPad virtualPad = VirtualPad::Controller();
    // Searched rather than compared whole, since pads plugged into the machine may be listed too.
    const std::vector<DeviceId> pads = AttachedPads();
    EXPECT_NE(std::find(pads.begin(), pads.end(), DeviceId{DeviceKind::Pad, virtualPad.Instance()}),
              pads.end());

    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Kind(), DeviceKind::Pad);
    EXPECT_EQ(pad->ButtonCount(), 15);
}

TEST_F(PadTest, APadThatIsGoneDoesNotOpen)
{
    EXPECT_EQ(OpenDevice({DeviceKind::Pad, 1'000'000}), nullptr);
}

struct StickCase
{
    const char* name;
    double fraction;
    int32_t expected;
};

class StickTest : public PadTest, public ::testing::WithParamInterface<StickCase>
{
};

// Dead zone 25 %, saturation 95 %: 1000 x (|p| - 0.25) / 0.70 in between.
TEST_P(StickTest, EveryStickAxisHasTheDeadZoneAndSaturation)
{
    VirtualPad virtualPad = VirtualPad::Controller();
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    for (const int axis : {kLeftX, kLeftY, kRightX, kRightY})
    {
        virtualPad.SetAxis(axis, GetParam().fraction);
    }
    const PadState state = Read(*pad);
    EXPECT_EQ(state.m_X, GetParam().expected);
    EXPECT_EQ(state.m_Y, GetParam().expected);
    EXPECT_EQ(state.m_RotationX, GetParam().expected);
    EXPECT_EQ(state.m_RotationY, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Deflections, StickTest,
    ::testing::Values(StickCase{"AtRest", 0.0, 0}, StickCase{"InsideTheDeadZone", 0.2, 0},
                      StickCase{"AtTheDeadZoneBackward", -0.25, 0},
                      StickCase{"JustBeyondTheDeadZone", 0.3, 71}, StickCase{"SixtyPercent", 0.6, 500},
                      StickCase{"SixtyPercentBackward", -0.6, -500}, StickCase{"AtTheSaturation", 0.95, 1000},
                      StickCase{"FullForward", 1.0, 1000}, StickCase{"FullBackward", -1.0, -1000}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST_F(PadTest, MappedTriggersRestAtZeroAndReadTheirPressOnZAndRotationZ)
{
    VirtualPad virtualPad = VirtualPad::Controller();
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    // The virtual driver's triggers rest at the bottom of the axis, as most pads' do.
    virtualPad.SetRawAxis(kLeftTrigger, -32768);
    virtualPad.SetRawAxis(kRightTrigger, -32768);
    PadState state = Read(*pad);
    EXPECT_EQ(state.m_Z, 0);
    EXPECT_EQ(state.m_RotationZ, 0);

    // The whole travel from -32768 to 32767 must read as 0 to 1000, not -1000 to 1000. The right
    // trigger stays at rest to show that the two are kept apart.
    virtualPad.SetRawAxis(kLeftTrigger, 32767);
    state = Read(*pad);
    EXPECT_EQ(state.m_Z, 1000);
    EXPECT_EQ(state.m_RotationZ, 0);
}

TEST_F(PadTest, MappedButtonsTakeTheCommonPadOrder)
{
    VirtualPad virtualPad = VirtualPad::Controller();
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    // SDL's virtual buttons: 0 a, 4 back, 9 left shoulder, 11 directional pad up.
    const std::pair<int, size_t> cases[] = {{0, 0}, {9, 4}, {4, 6}, {11, 11}};
    // Button 9 must arrive at index 4 and button 4 at index 6, so passing SDL's numbers straight
    // through would fail.
    for (const auto& [virtualButton, expected] : cases)
    {
        SCOPED_TRACE(virtualButton);
        virtualPad.SetButton(virtualButton, true);
        const PadState state = Read(*pad);
        for (size_t i = 0; i < 16; ++i)
        {
            EXPECT_EQ(state.m_Buttons[i], i == expected ? kDown : 0) << i;
        }
        // The inner loop expects every other button up, so each round releases its own.
        virtualPad.SetButton(virtualButton, false);
    }
}

TEST_F(PadTest, AnUnmappedPadReadsItsOwnAxesAndButtons)
{
    VirtualPad virtualPad(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4);
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    EXPECT_EQ(pad->ButtonCount(), 4);

    virtualPad.SetAxis(0, 0.6);
    virtualPad.SetAxis(1, -1.0);
    virtualPad.SetButton(3, true);
    const PadState state = Read(*pad);
    EXPECT_EQ(state.m_X, 500);
    EXPECT_EQ(state.m_Y, -1000);
    // Axis 2 was never moved from the centre, so it reads as a resting stick.
    EXPECT_EQ(state.m_Z, 0);
    EXPECT_EQ(state.m_Buttons[3], kDown);
}

TEST_F(PadTest, AnUnmappedAxisThatRestsAtItsMinimumReadsLikeATrigger)
{
    VirtualPad virtualPad(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 0);
    // Has to come before the device is opened: SDL shares one joystick between its openers, so
    // closing and reopening it takes effect only while this is the sole handle.
    virtualPad.SetRestingAxis(2, -32768);
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    EXPECT_EQ(Read(*pad).m_Z, 0);

    virtualPad.SetRawAxis(2, 32767);
    EXPECT_EQ(Read(*pad).m_Z, 1000);
    // Half way down: 1000 x (0.5 - 0.25) / 0.70.
    virtualPad.SetRawAxis(2, 0);
    EXPECT_EQ(Read(*pad).m_Z, 357);
}

TEST_F(PadTest, AnUnpluggedPadFailsToReadAndToAcquire)
{
    VirtualPad virtualPad = VirtualPad::Controller();
    const std::unique_ptr<Device> pad = OpenAcquired({DeviceKind::Pad, virtualPad.Instance()});
    // The device still holds its handle here. The destructor's later Detach returns at once,
    // because this one cleared the pointer.
    virtualPad.Detach();

    PadState state;
    EXPECT_FALSE(pad->ReadPad(state));
    EXPECT_FALSE(pad->Acquire());
}

} // namespace

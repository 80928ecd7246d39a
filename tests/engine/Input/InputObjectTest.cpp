/*
 * Checks the input object as a whole: which devices an attachment yields, what happens to them on
 * unplugging, detaching and loss of focus, and how the single shared instance is created and
 * deleted. The fixture has already attached once before each of its tests, so pads plugged in by a
 * test appear only after another Attach. SDL events are queued first and take effect at the next
 * poll.
 */
#include "InputFixture.h"
#include "VirtualPad.h"

#include "Input/Input.h"
#include "Input/PointerDevice.h"
#include "System/TextEventSink.h"

namespace
{

using namespace Corvath;
using namespace sdl_injection;

using InputObjectTest = InputFixture;

TEST_F(InputObjectTest, WithoutAPadThereAreTheKeyboardAndTheMouse)
{
    ASSERT_EQ(m_Input.GetDeviceCount(), 2);
    EXPECT_EQ(Keyboard().GetName(), "Keyboard");
    EXPECT_EQ(Mouse().GetName(), "Mouse");
    EXPECT_EQ(m_Input.GetDevice(-1), nullptr);
    EXPECT_EQ(m_Input.GetDevice(2), nullptr);
}

TEST_F(InputObjectTest, EveryPadAttachedAtTheAttachmentFollows)
{
    const VirtualPad first = VirtualPad::Controller();
    const VirtualPad second(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3);
    EXPECT_EQ(m_Input.GetDeviceCount(), 2) << "pads plugged in later wait for the next attachment";

    // Attaching again rebuilds the list: two pads make 4 devices, with the keyboard and the mouse
    // not listed twice.
    ASSERT_TRUE(m_Input.Attach(nullptr));
    ASSERT_EQ(m_Input.GetDeviceCount(), 4);
    EXPECT_EQ(m_Input.GetDevice(2)->GetName(), "Gamepad");
    EXPECT_EQ(m_Input.GetDevice(2)->GetButtonCount(), 15);
    EXPECT_EQ(m_Input.GetDevice(3)->GetButtonCount(), 3);
}

// Only a device that is also a pointer device has a sensitivity, which the cast finds out; the
// null result for the keyboard is expected.
TEST_F(InputObjectTest, TheMotionScaleReachesThePointerDeviceOnly)
{
    ASSERT_EQ(m_Input.GetDeviceCount(), 2);
    m_Input.SetPointerMotionScale(0.2f);
    auto* const mouse = dynamic_cast<IPointerDevice*>(m_Input.GetDevice(1));
    ASSERT_NE(mouse, nullptr);
    EXPECT_FLOAT_EQ(mouse->GetPointer().m_Sensitivity, 0.2f);
    EXPECT_EQ(dynamic_cast<IPointerDevice*>(m_Input.GetDevice(0)), nullptr)
        << "the keyboard moves no pointer";
}

TEST_F(InputObjectTest, AnUnpluggedPadReadsZero)
{
    VirtualPad pad = VirtualPad::Controller();
    ASSERT_TRUE(m_Input.Attach(nullptr));
    ASSERT_EQ(m_Input.GetDeviceCount(), 3);
    pad.SetButton(0, true);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(m_Input.GetDevice(2)->GetValue(0), 1.0f);

    // The device stays in the list after the unplugging, so its number remains valid and its
    // button drops from 1 to 0 without a release event.
    pad.Detach();
    m_Input.Poll();
    EXPECT_FLOAT_EQ(m_Input.GetDevice(2)->GetValue(0), 0.0f);
}

// The text device and the sink for window text are the same object. Detaching has to clear the
// sink as well, or window text would go to a device that is gone.
TEST_F(InputObjectTest, TheTextDeviceReceivesTheWindowsTextWhileAttached)
{
    ASSERT_NE(m_Input.GetTextDevice(), nullptr);
    EXPECT_EQ(GetTextEventSink(), m_Input.GetTextDevice());
    m_Input.Detach();
    EXPECT_EQ(m_Input.GetTextDevice(), nullptr);
    EXPECT_EQ(GetTextEventSink(), nullptr);
    EXPECT_EQ(m_Input.GetDeviceCount(), 0);
}

TEST_F(InputObjectTest, PollingAcquiresDevicesAgainOnceTheFocusIsBack)
{
    // Both events are handled in one poll, in this order, so the key press arrives when the focus
    // is already lost and must not count.
    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_LOST);
    PushKeyAt(SDL_SCANCODE_W, true);
    m_Input.Poll();
    EXPECT_FLOAT_EQ(Keyboard().GetValue(17), 0.0f) << "a device without the focus reads 0";

    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_GAINED);
    Press(SDL_SCANCODE_W);
    EXPECT_FLOAT_EQ(Keyboard().GetValue(17), 1.0f);
    Release(SDL_SCANCODE_W);
}

// Runs without the fixture and expects no instance at the start, so a test that creates one has to
// delete it again, as this one does.
TEST(InputSingletonTest, IsCreatedOnceAndDeletedAtTheShutDown)
{
    EXPECT_EQ(GetInput(), nullptr);
    IInput* const input = CreateInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(CreateInput(), input);
    EXPECT_EQ(GetInput(), input);
    DeleteInput();
    EXPECT_EQ(GetInput(), nullptr);
}

} // namespace

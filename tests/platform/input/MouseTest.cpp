/*
 * Pushes mouse events and checks the state that an acquired mouse device returns. Motion and wheel
 * are relative: a read returns what has gathered since the one before and starts again from zero.
 * Buttons are levels instead, except that a press already released by the time of the read is
 * still reported once.
 */
#include "InputFixture.h"
#include "MouseInjection.h"

#include <array>

namespace
{

using namespace platform::input;
using namespace sdl_injection;

using MouseTest = InputFixture;

TEST_F(MouseTest, MotionIsSummedUntilTheNextRead)
{
    const std::unique_ptr<Device> mouse = OpenAcquired(kSystemMouse);
    MouseState state;

    PushMouseMove(10, -3);
    PushMouseMove(5, -4);
    ASSERT_TRUE(mouse->ReadMouse(state));
    // 10 + 5 gives 15 and -3 - 4 gives -7; the read uses the sums up, so the next one finds zero.
    EXPECT_EQ(state.m_X, 15);
    EXPECT_EQ(state.m_Y, -7);
    EXPECT_EQ(state.m_Z, 0);

    ASSERT_TRUE(mouse->ReadMouse(state));
    EXPECT_EQ(state.m_X, 0);
    EXPECT_EQ(state.m_Y, 0);
}

TEST_F(MouseTest, MotionBeforeTheAcquisitionIsNotReported)
{
    const std::unique_ptr<Device> mouse = OpenDevice(kSystemMouse);
    PushMouseMove(40, 40);
    // Pumped before Acquire, so that the motion cannot count as having arrived after it.
    SDL_PumpEvents();
    ASSERT_TRUE(mouse->Acquire());
    MouseState state;
    ASSERT_TRUE(mouse->ReadMouse(state));
    EXPECT_EQ(state.m_X, 0);
    EXPECT_EQ(state.m_Y, 0);
}

TEST_F(MouseTest, TheWheelCounts120PerNotchAwayFromTheUser)
{
    const std::unique_ptr<Device> mouse = OpenAcquired(kSystemMouse);
    MouseState state;

    PushWheel(1);
    ASSERT_TRUE(mouse->ReadMouse(state));
    EXPECT_EQ(state.m_Z, 120);

    // Two notches the other way arrive in one event and give -2 x 120 = -240; the 120 already read
    // is not carried over.
    PushWheel(-2);
    ASSERT_TRUE(mouse->ReadMouse(state));
    EXPECT_EQ(state.m_Z, -240);

    // A flipped wheel reports the finger's motion with the opposite sign.
    PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
    ASSERT_TRUE(mouse->ReadMouse(state));
    EXPECT_EQ(state.m_Z, -120);
}

TEST_F(MouseTest, ButtonsAreLeftRightMiddleAndTheFirstSideButton)
{
    const std::unique_ptr<Device> mouse = OpenAcquired(kSystemMouse);
    // Pairs SDL's button with its index in m_Buttons. SDL numbers left, middle and right 1, 2 and
    // 3, so subtracting one would exchange right and middle.
    const std::array<std::pair<uint8_t, size_t>, 4> buttons{
        {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}}};
    for (const auto& [sdlButton, index] : buttons)
    {
        SCOPED_TRACE(index);
        MouseState state;
        PushMouseButton(sdlButton, true);
        ASSERT_TRUE(mouse->ReadMouse(state));
        for (size_t i = 0; i < kMouseButtonCount; ++i)
        {
            EXPECT_EQ(state.m_Buttons[i], i == index ? kDown : 0) << i;
        }
        PushMouseButton(sdlButton, false);
        ASSERT_TRUE(mouse->ReadMouse(state));
        EXPECT_EQ(state.m_Buttons[index], 0);
    }
}

// The game reads the mouse once a frame: a click whose press and release both come between two reads reads
// down once and then up, whichever button it is; a button still held reads down on.
TEST_F(MouseTest, AButtonClickedBetweenTwoReadsReadsDownOnceThenUp)
{
    const std::unique_ptr<Device> mouse = OpenAcquired(kSystemMouse);
    const std::array<std::pair<uint8_t, size_t>, 4> buttons{
        {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}}};
    for (const auto& [sdlButton, index] : buttons)
    {
        SCOPED_TRACE(index);
        // The held button is the next one in the table, wrapping from 3 to 0. Looking it up as
        // buttons[held] works because the rows stand in the order of their indices.
        const size_t held = (index + 1) % kMouseButtonCount;
        const uint8_t heldButton = buttons[held].first;
        MouseState state;
        ASSERT_TRUE(mouse->ReadMouse(state));

        PushMouseButton(sdlButton, true);
        PushMouseButton(sdlButton, false);
        PushMouseButton(heldButton, true);
        ASSERT_TRUE(mouse->ReadMouse(state));
        EXPECT_EQ(state.m_Buttons[index], kDown);
        EXPECT_EQ(state.m_Buttons[held], kDown);

        // With no new events, the clicked button goes up while the held one stays down.
        ASSERT_TRUE(mouse->ReadMouse(state));
        EXPECT_EQ(state.m_Buttons[index], 0);
        EXPECT_EQ(state.m_Buttons[held], kDown);
        // The held button is the one clicked in the next round, so it has to be up again before
        // that starts.
        PushMouseButton(heldButton, false);
        ASSERT_TRUE(mouse->ReadMouse(state));
        EXPECT_EQ(state.m_Buttons[held], 0);
    }
}

} // namespace

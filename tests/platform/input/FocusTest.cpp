/*
 * Pushes focus events and checks that a loss ends the acquisition of keyboard and mouse, that
 * neither can be acquired while the focus is away, and that its return alone does not restore
 * them.
 */
#include "InputFixture.h"
#include "MouseInjection.h"

namespace
{

using namespace platform::input;
using namespace sdl_injection;

class FocusTest : public InputFixture
{
protected:
    void TearDown() override
    {
        // A test that stopped early could leave the focus lost for later tests. The event is
        // pushed before the base class empties the queue, so it does not linger there.
        PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_GAINED);
        InputFixture::TearDown();
    }
};

TEST_F(FocusTest, LosingTheFocusUnacquiresUntilItReturns)
{
    const std::unique_ptr<Device> keyboard = OpenAcquired(kSystemKeyboard);
    const std::unique_ptr<Device> mouse = OpenAcquired(kSystemMouse);
    PushKeyAt(SDL_SCANCODE_W, true);
    PushMouseButton(SDL_BUTTON_LEFT, true);

    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_LOST);
    KeyboardState keys;
    MouseState buttons;
    EXPECT_FALSE(keyboard->ReadKeyboard(keys));
    EXPECT_FALSE(mouse->ReadMouse(buttons));
    EXPECT_FALSE(keyboard->Acquire());
    EXPECT_FALSE(mouse->Acquire());

    // What was held when the focus went is released elsewhere.
    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(keyboard->Acquire());
    ASSERT_TRUE(mouse->Acquire());
    ASSERT_TRUE(keyboard->ReadKeyboard(keys));
    ASSERT_TRUE(mouse->ReadMouse(buttons));
    // 0x11 is the code of W. No release was pushed for it.
    EXPECT_EQ(keys.m_Keys[0x11], 0);
    EXPECT_EQ(buttons.m_Buttons[0], 0);
}

TEST_F(FocusTest, ALossAndReturnBetweenReadsStillNeedsANewAcquisition)
{
    const std::unique_ptr<Device> keyboard = OpenAcquired(kSystemKeyboard);
    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(0, SDL_WINDOWEVENT_FOCUS_GAINED);

    KeyboardState keys;
    EXPECT_FALSE(keyboard->ReadKeyboard(keys));
    ASSERT_TRUE(keyboard->Acquire());
    EXPECT_TRUE(keyboard->ReadKeyboard(keys));
}

} // namespace

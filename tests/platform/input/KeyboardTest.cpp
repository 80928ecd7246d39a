/*
 * Pushes key events by scancode and checks what an acquired keyboard device reports at its next
 * read. The state array is indexed by DirectInput key code, and a helper reduces it to the list of
 * codes that are down. The tests cover held and tapped keys, keys that have no code, and reads
 * that must fail.
 */
#include "InputFixture.h"
#include "MouseInjection.h"

#include "KeyCodes.h"

#include <vector>

namespace
{

using namespace platform::input;
using namespace sdl_injection;

// Codes come out in ascending order, whatever the order of the presses, so expected lists must be
// sorted by code.
std::vector<int> KeysDown(const KeyboardState& state)
{
    std::vector<int> down;
    for (size_t code = 0; code < state.m_Keys.size(); ++code)
    {
        if ((state.m_Keys[code] & kDown) != 0)
        {
            down.push_back(static_cast<int>(code));
        }
    }
    return down;
}

using KeyboardTest = InputFixture;

TEST_F(KeyboardTest, KeysReadDownByTheirDirectInputCodeUntilReleased)
{
    const std::unique_ptr<Device> keyboard = OpenAcquired(kSystemKeyboard);
    KeyboardState state;

    PushKeyAt(SDL_SCANCODE_A, true);
    PushKeyAt(SDL_SCANCODE_KP_ENTER, true);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    // 30 is the code of A and 156 that of the keypad's Enter, which is distinct from 28 for
    // Return.
    EXPECT_EQ(KeysDown(state), (std::vector<int>{30, 156}));

    PushKeyAt(SDL_SCANCODE_A, false);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_EQ(KeysDown(state), (std::vector<int>{156}));

    PushKeyAt(SDL_SCANCODE_KP_ENTER, false);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_TRUE(KeysDown(state).empty());
}

TEST_F(KeyboardTest, AKeyTappedBetweenTwoReadsReadsDownOnceThenUp)
{
    const std::unique_ptr<Device> keyboard = OpenAcquired(kSystemKeyboard);
    KeyboardState state;
    ASSERT_TRUE(keyboard->ReadKeyboard(state));

    PushKeyAt(SDL_SCANCODE_RETURN, true);
    PushKeyAt(SDL_SCANCODE_RETURN, false);
    PushKeyAt(SDL_SCANCODE_A, true);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_EQ(KeysDown(state), (std::vector<int>{28, 30}));

    // No event came in between: the tapped Return drops out after its one report, while A is still
    // held.
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_EQ(KeysDown(state), (std::vector<int>{30}));
    PushKeyAt(SDL_SCANCODE_A, false);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_TRUE(KeysDown(state).empty());
}

TEST_F(KeyboardTest, AKeyWithoutACodeChangesNothing)
{
    const std::unique_ptr<Device> keyboard = OpenAcquired(kSystemKeyboard);
    KeyboardState state;

    PushKeyAt(SDL_SCANCODE_F20, true);
    ASSERT_TRUE(keyboard->ReadKeyboard(state));
    EXPECT_TRUE(KeysDown(state).empty());
    PushKeyAt(SDL_SCANCODE_F20, false);
    EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_F20), 0);
    // -1 and SDL_NUM_SCANCODES lie just outside the scancode range at either end and must give the
    // same 0 as a key without a code.
    EXPECT_EQ(KeyCodeFromScancode(-1), 0);
    EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST_F(KeyboardTest, ADeviceGivesNothingBeforeItIsAcquiredOrForAnotherKind)
{
    const std::unique_ptr<Device> keyboard = OpenDevice(kSystemKeyboard);
    ASSERT_NE(keyboard, nullptr);
    KeyboardState state;
    // A marker value, to show that a failed read leaves the caller's state as it was.
    state.m_Keys[5] = 0x42;
    EXPECT_FALSE(keyboard->ReadKeyboard(state));
    EXPECT_EQ(state.m_Keys[5], 0x42);

    ASSERT_TRUE(keyboard->Acquire());
    MouseState mouse;
    PadState pad;
    EXPECT_FALSE(keyboard->ReadMouse(mouse));
    EXPECT_FALSE(keyboard->ReadPad(pad));
    EXPECT_EQ(keyboard->ButtonCount(), 0);
}

} // namespace

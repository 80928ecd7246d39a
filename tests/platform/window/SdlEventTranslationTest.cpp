/*
 * Pushes SDL events at the fixture's window and checks which window messages the platform layer
 * makes of them. Each table row pairs a function that pushes one or more events with the messages
 * expected, in order. The parameterised test runs that function, drains the queue and compares
 * type and wParam. A summary holds neither the window nor the modifiers, so the window is compared
 * message by message and the modifiers have a test of their own.
 */
#include "platform/window/VirtualKeys.h"

#include "SdlEventInjection.h"
#include "WindowFixture.h"

#include <functional>

namespace
{

using platform::MessageType;
using namespace sdl_injection;

// A row holds a function rather than a ready event because the SDL window id is known only once
// SetUp has created the window, long after the table is built.
struct TranslationCase
{
    const char* name;
    std::function<void(uint32_t windowId)> push;
    // The order counts, and an empty list means that the event must yield no message at all.
    std::vector<MessageSummary> expected;
};

class SdlEventTranslationTest : public WindowFixture, public ::testing::WithParamInterface<TranslationCase>
{
};

TEST_P(SdlEventTranslationTest, BecomesWindowMessages)
{
    GetParam().push(SdlId());
    const std::vector<platform::Message> messages = TakeAll();
    EXPECT_EQ(Summarise(messages), GetParam().expected);
    // The loop body never runs for a dropped event, so those rows rest on the comparison above.
    for (const platform::Message& message : messages)
    {
        EXPECT_EQ(message.window, m_Window);
    }
}

// Letters are named by keycode and digits and punctuation by position: SDLK_a at the place of Q
// gives 'A', while an ampersand at the place of 1 gives '1'. A keycode that is no Latin letter,
// such as 0x0444, falls back to its position. Function keys count on from VK_F1, so F5 is VK_F1 +
// 4. Left Control with right Alt is AltGr, which must stay a plain key although an Alt key is
// down.
const TranslationCase kCases[] = {
    {"LetterDown", [](uint32_t id) { PushKeyDown(id, SDLK_a); }, {{MessageType::KeyDown, 'A'}}},
    {"LetterUp", [](uint32_t id) { PushKeyUp(id, SDLK_q); }, {{MessageType::KeyUp, 'Q'}}},
    {"Digit", [](uint32_t id) { PushKeyDown(id, SDLK_7); }, {{MessageType::KeyDown, '7'}}},
    {"FunctionKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_F5); },
     {{MessageType::KeyDown, platform::VK_F1 + 4}}},
    {"HighFunctionKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_F13); },
     {{MessageType::KeyDown, platform::VK_F1 + 12}}},
    {"Arrow", [](uint32_t id) { PushKeyDown(id, SDLK_UP); }, {{MessageType::KeyDown, platform::VK_UP}}},
    {"PageDown",
     [](uint32_t id) { PushKeyDown(id, SDLK_PAGEDOWN); },
     {{MessageType::KeyDown, platform::VK_NEXT}}},
    {"KeypadEnterIsEnter",
     [](uint32_t id) { PushKeyDown(id, SDLK_KP_ENTER); },
     {{MessageType::KeyDown, platform::VK_RETURN}}},
    {"KeypadDigit",
     [](uint32_t id) { PushKeyDown(id, SDLK_KP_3); },
     {{MessageType::KeyDown, platform::VK_NUMPAD0 + 3}}},
    {"RightShiftIsShift",
     [](uint32_t id) { PushKeyDown(id, SDLK_RSHIFT, KMOD_RSHIFT); },
     {{MessageType::KeyDown, platform::VK_SHIFT}}},
    {"Punctuation",
     [](uint32_t id) { PushKeyDown(id, SDLK_SEMICOLON); },
     {{MessageType::KeyDown, platform::VK_OEM_1}}},
    {"LetterIsNamedByTheLayout",
     [](uint32_t id) { PushKeyDownAt(id, SDLK_a, SDL_SCANCODE_Q); },
     {{MessageType::KeyDown, 'A'}}},
    {"LetterOutsideLatinIsNamedByPosition",
     [](uint32_t id) { PushKeyDownAt(id, 0x0444, SDL_SCANCODE_A); },
     {{MessageType::KeyDown, 'A'}}},
    {"DigitIsNamedByPosition",
     [](uint32_t id) { PushKeyDownAt(id, SDLK_AMPERSAND, SDL_SCANCODE_1); },
     {{MessageType::KeyDown, '1'}}},
    {"PunctuationIsNamedByPosition",
     [](uint32_t id) { PushKeyDownAt(id, SDLK_EXCLAIM, SDL_SCANCODE_SLASH); },
     {{MessageType::KeyDown, platform::VK_OEM_2}}},
    {"KeyBesideLeftShift",
     [](uint32_t id) { PushKeyDownAt(id, SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH); },
     {{MessageType::KeyDown, platform::VK_OEM_102}}},
    {"KeyWithoutVirtualKeyIsDropped", [](uint32_t id) { PushKeyDown(id, SDLK_AUDIOMUTE); }, {}},
    {"AltLetterIsSystemKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_a, KMOD_LALT); },
     {{MessageType::SysKeyDown, 'A'}}},
    {"AltItselfIsSystemKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_LALT, KMOD_LALT); },
     {{MessageType::SysKeyDown, platform::VK_MENU}}},
    {"AltReleaseIsSystemKeyUp",
     [](uint32_t id) { PushKeyUp(id, SDLK_LALT); },
     {{MessageType::SysKeyUp, platform::VK_MENU}}},
    {"F10IsSystemKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_F10); },
     {{MessageType::SysKeyDown, platform::VK_F10}}},
    {"AltGrLetterIsPlainKey",
     [](uint32_t id) { PushKeyDown(id, SDLK_q, KMOD_LCTRL | KMOD_RALT); },
     {{MessageType::KeyDown, 'Q'}}},
    {"TextBecomesCharacters",
     [](uint32_t id) { PushText(id, "h\xC3\xA9"); },
     {{MessageType::Char, 'h'}, {MessageType::Char, 0xE9}}},
    {"TextBeyondSixteenBitsIsTwoCharacters",
     [](uint32_t id) { PushText(id, "\xF0\x9F\x98\x80"); },
     {{MessageType::Char, 0xD83D}, {MessageType::Char, 0xDE00}}},
    {"TextWithAltHeldIsSystemCharacter",
     [](uint32_t id)
     {
         // A text event has no modifier field, so the key event before it is what tells that Alt
         // is held.
         PushKeyDown(id, SDLK_LALT, KMOD_LALT);
         PushText(id, "x");
     },
     {{MessageType::SysKeyDown, platform::VK_MENU}, {MessageType::SysChar, 'x'}}},
    {"TextAfterAltIsReleasedIsCharacter",
     [](uint32_t id)
     {
         PushKeyDown(id, SDLK_LALT, KMOD_LALT);
         // The release is pushed with no modifiers, yet it still has to arrive as SysKeyUp, and it
         // has to end the Alt state before the text is translated.
         PushKeyUp(id, SDLK_LALT);
         PushText(id, "x");
     },
     {{MessageType::SysKeyDown, platform::VK_MENU},
      {MessageType::SysKeyUp, platform::VK_MENU},
      {MessageType::Char, 'x'}}},
    {"TextAfterFocusLossWithAltHeldIsCharacter",
     [](uint32_t id)
     {
         PushKeyDown(id, SDLK_LALT, KMOD_LALT);
         // No key-up follows here, since a window without focus does not get to see the release.
         // Losing focus must therefore clear the held Alt by itself, or the 'x' would arrive as
         // SysChar.
         PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
         PushText(id, "x");
     },
     {{MessageType::SysKeyDown, platform::VK_MENU},
      {MessageType::Activate, platform::WA_INACTIVE},
      {MessageType::Char, 'x'}}},
    {"FocusGainedActivates",
     [](uint32_t id) { PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED); },
     {{MessageType::Activate, platform::WA_ACTIVE}}},
    {"FocusLostDeactivates",
     [](uint32_t id) { PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST); },
     {{MessageType::Activate, platform::WA_INACTIVE}}},
    {"PointerMotionSetsCursor", [](uint32_t id) { PushMouseMotion(id); }, {{MessageType::SetCursor, 0}}},
    {"PointerEnteringSetsCursor",
     [](uint32_t id) { PushWindowEvent(id, SDL_WINDOWEVENT_ENTER); },
     {{MessageType::SetCursor, 0}}},
    {"CloseRequest",
     [](uint32_t id) { PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE); },
     {{MessageType::Close, 0}}},
    {"OtherWindowEventIsDropped", [](uint32_t id) { PushWindowEvent(id, SDL_WINDOWEVENT_MOVED); }, {}},
    {"EventOfAnotherWindowIsDropped", [](uint32_t id) { PushKeyDown(id + 1000, SDLK_a); }, {}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Events, SdlEventTranslationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TranslationCase>& info)
                         { return std::string(info.param.name); });

using KeyModifiersTest = WindowFixture;

// Left Control and right Shift go in, and the message is expected to carry flags that no longer
// tell left from right.
TEST_F(KeyModifiersTest, KeyMessagesCarryTheModifiersHeld)
{
    sdl_injection::PushKeyDown(SdlId(), SDLK_m, KMOD_LCTRL | KMOD_RSHIFT);
    const std::vector<platform::Message> messages = TakeAll();
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].modifiers, platform::MODIFIER_CONTROL | platform::MODIFIER_SHIFT);
}

} // namespace

/*
 * Checks which key messages TranslateMessage turns into a character message and where in the queue
 * that character lands. The table calls it directly with hand-made messages, then drains the queue
 * to see what was added. The last test takes a real key message from the queue first, to check the
 * order against a message that is still waiting.
 */
#include "platform/window/VirtualKeys.h"

#include "SdlEventInjection.h"
#include "WindowFixture.h"

#include <optional>

namespace
{

using platform::MessageType;

struct TranslateCase
{
    const char* name;
    MessageType type;
    uint32_t virtualKey;
    uint32_t modifiers;
    // Without a value, the call must return false and queue nothing.
    std::optional<MessageSummary> character;
};

class TranslateMessageTest : public WindowFixture, public ::testing::WithParamInterface<TranslateCase>
{
};

TEST_P(TranslateMessageTest, QueuesTheCharacterOfTheKey)
{
    const TranslateCase& key = GetParam();
    const bool translated = platform::TranslateMessage(
        {.window = m_Window, .type = key.type, .wParam = key.virtualKey, .modifiers = key.modifiers});

    // The result and the queue are checked apart, so a call that reports a character without
    // queueing it fails too.
    EXPECT_EQ(translated, key.character.has_value());
    std::vector<MessageSummary> expected;
    if (key.character)
    {
        expected.push_back(*key.character);
    }
    EXPECT_EQ(Summarise(TakeAll()), expected);
}

constexpr uint32_t kControl = platform::MODIFIER_CONTROL;

// Control with a letter gives the letter's place in the alphabet: 'A' is 1, 'M' is 13 and 'Z' is
// 26, and Shift makes no difference. Control with Alt is AltGr and gives nothing here, as plain
// letters do, whose characters come from SDL's text events. A SysKeyDown gives SysChar instead of
// Char.
const TranslateCase kCases[] = {
    {"Backspace", MessageType::KeyDown, platform::VK_BACK, 0, MessageSummary{MessageType::Char, 8}},
    {"Tab", MessageType::KeyDown, platform::VK_TAB, 0, MessageSummary{MessageType::Char, 9}},
    {"ShiftTab", MessageType::KeyDown, platform::VK_TAB, platform::MODIFIER_SHIFT,
     MessageSummary{MessageType::Char, 9}},
    {"Enter", MessageType::KeyDown, platform::VK_RETURN, 0, MessageSummary{MessageType::Char, 13}},
    {"Escape", MessageType::KeyDown, platform::VK_ESCAPE, 0, MessageSummary{MessageType::Char, 27}},
    {"ControlA", MessageType::KeyDown, 'A', kControl, MessageSummary{MessageType::Char, 1}},
    {"ControlZ", MessageType::KeyDown, 'Z', kControl, MessageSummary{MessageType::Char, 26}},
    {"ControlShiftM", MessageType::KeyDown, 'M', kControl | platform::MODIFIER_SHIFT,
     MessageSummary{MessageType::Char, 13}},
    {"AltEnterIsSystemCharacter", MessageType::SysKeyDown, platform::VK_RETURN, platform::MODIFIER_ALT,
     MessageSummary{MessageType::SysChar, 13}},
    {"LetterComesAsSdlText", MessageType::KeyDown, 'A', 0, std::nullopt},
    {"ControlDigit", MessageType::KeyDown, '1', kControl, std::nullopt},
    {"AltGrLetter", MessageType::KeyDown, 'A', kControl | platform::MODIFIER_ALT, std::nullopt},
    {"Delete", MessageType::KeyDown, platform::VK_DELETE, 0, std::nullopt},
    {"F1", MessageType::KeyDown, platform::VK_F1, 0, std::nullopt},
    {"KeyUp", MessageType::KeyUp, platform::VK_BACK, 0, std::nullopt},
    {"Character", MessageType::Char, 8, 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Keys, TranslateMessageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TranslateCase>& info)
                         { return std::string(info.param.name); });

using TranslatedCharacterOrderTest = WindowFixture;

TEST_F(TranslatedCharacterOrderTest, CharacterComesBeforeLaterMessages)
{
    // Both keys are queued before anything is translated, so B is already waiting when the
    // character of Return is made.
    sdl_injection::PushKeyDown(SdlId(), SDLK_RETURN);
    sdl_injection::PushKeyDown(SdlId(), SDLK_b);

    platform::Message message;
    // Peeking first keeps a missing message a test failure instead of a wait in GetMessage.
    ASSERT_TRUE(platform::PeekMessage(message));
    platform::GetMessage(message);
    platform::TranslateMessage(message);

    // The character goes ahead of the older B. Appended at the end, it would reach the program
    // after a key pressed later.
    const std::vector<MessageSummary> expected = {{MessageType::Char, 13}, {MessageType::KeyDown, 'B'}};
    EXPECT_EQ(Summarise(TakeAll()), expected);
}

} // namespace

/*
 * Feeds SDL events through PumpMessages() and checks what the window makes of them: text events at
 * the sink, the active flag, the cursor and the end of pumping. Navigation and editing keys give
 * one control event. Typing gives character events, taken from SDL's text event for printable
 * characters and from the key press for Enter, Tab and Control combinations. The pushed events
 * wait in the queue until the test pumps.
 */
#include "RenderWindowFixture.h"
#include "SdlEventInjection.h"

#include <functional>
#include <string>

namespace
{

using namespace Corvath;
using namespace sdl_injection;

struct ControlKeyCase
{
    // Becomes part of the test name, so it is limited to letters, digits and underscores and must
    // be unique in the list.
    const char* name;
    SDL_Keycode key;
    ETextControl control;
};

class ControlKeyTest : public RenderWindowFixture, public ::testing::WithParamInterface<ControlKeyCase>
{
};

// The whole list is compared: Backspace and Escape also make character messages, which must not add events.
TEST_P(ControlKeyTest, KeyDownSendsOneControlEvent)
{
    PushKeyDown(SdlId(), GetParam().key);
    // The release is pushed as well, so a second event on key up would fail the comparison.
    PushKeyUp(SdlId(), GetParam().key);
    m_System.PumpMessages();

    EXPECT_EQ(m_Sink.events, std::vector<TextEvent>{Control(GetParam().control)});
}

INSTANTIATE_TEST_SUITE_P(Keys, ControlKeyTest,
                         ::testing::Values(ControlKeyCase{"Escape", SDLK_ESCAPE, TEXT_CONTROL_ESCAPE},
                                           ControlKeyCase{"Up", SDLK_UP, TEXT_CONTROL_UP},
                                           ControlKeyCase{"Down", SDLK_DOWN, TEXT_CONTROL_DOWN},
                                           ControlKeyCase{"Left", SDLK_LEFT, TEXT_CONTROL_LEFT},
                                           ControlKeyCase{"Right", SDLK_RIGHT, TEXT_CONTROL_RIGHT},
                                           ControlKeyCase{"Home", SDLK_HOME, TEXT_CONTROL_HOME},
                                           ControlKeyCase{"End", SDLK_END, TEXT_CONTROL_END},
                                           ControlKeyCase{"PageUp", SDLK_PAGEUP, TEXT_CONTROL_PAGE_UP},
                                           ControlKeyCase{"PageDown", SDLK_PAGEDOWN, TEXT_CONTROL_PAGE_DOWN},
                                           ControlKeyCase{"Backspace", SDLK_BACKSPACE,
                                                          TEXT_CONTROL_BACKSPACE},
                                           ControlKeyCase{"Delete", SDLK_DELETE, TEXT_CONTROL_DELETE}),
                         [](const ::testing::TestParamInfo<ControlKeyCase>& info)
                         { return std::string(info.param.name); });

struct TypingCase
{
    const char* name;
    // Pushes what SDL delivers for the keystroke: key events and the text they make, if any.
    std::function<void(uint32_t windowId)> type;
    // In order of arrival; an empty list means the keystroke must send nothing.
    std::vector<TextEvent> expected;
};

class TypingTest : public RenderWindowFixture, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(TypingTest, SendsCharacterEvents)
{
    // The window id exists only after SetUp(), so the case receives it as an argument when it
    // runs.
    GetParam().type(SdlId());
    m_System.PumpMessages();

    EXPECT_EQ(m_Sink.events, GetParam().expected);
}

// The expected values are UTF-16 units, not whole characters: the four-byte text gives the pair
// 0xD83D, 0xDE00 in that order, while the three-byte text gives one unit for each of its two
// characters. Control with c gives 3, because control codes count the letters from a as 1.
const TypingCase kTypingCases[] = {
    {"Letter",
     [](uint32_t id)
     {
         // A letter's key press sends nothing by itself, as the q row shows, so the 97 comes from
         // the text event and arrives once.
         PushKeyDown(id, SDLK_a);
         PushText(id, "a");
         PushKeyUp(id, SDLK_a);
     },
     {Character(97)}},
    {"Enter", [](uint32_t id) { PushKeyDown(id, SDLK_RETURN); }, {Character(13)}},
    {"Tab", [](uint32_t id) { PushKeyDown(id, SDLK_TAB); }, {Character(9)}},
    {"ControlLetter", [](uint32_t id) { PushKeyDown(id, SDLK_c, KMOD_LCTRL); }, {Character(3)}},
    {"FunctionKeyGivesNothing", [](uint32_t id) { PushKeyDown(id, SDLK_F1); }, {}},
    {"LetterKeyDownAloneGivesNothing", [](uint32_t id) { PushKeyDown(id, SDLK_q); }, {}},
    {"BeyondSixteenBitsGivesTwoUnits",
     [](uint32_t id) { PushText(id, "\xF0\x9F\x98\x80"); },
     {Character(0xD83D), Character(0xDE00)}},
    {"TwoCharactersInOneTextEvent",
     [](uint32_t id) { PushText(id, "\xC3\xA9!"); },
     {Character(0xE9), Character('!')}},
    {"AltCombinationGivesNothing",
     [](uint32_t id)
     {
         // Text normally makes a character, but this one arrives while Alt is held and must be
         // dropped along with the key presses.
         PushKeyDown(id, SDLK_LALT, KMOD_LALT);
         PushKeyDown(id, SDLK_x, KMOD_LALT);
         PushText(id, "x");
         PushKeyUp(id, SDLK_x, KMOD_LALT);
         PushKeyUp(id, SDLK_LALT);
     },
     {}},
    {"AltEnterGivesNothing", [](uint32_t id) { PushKeyDown(id, SDLK_RETURN, KMOD_LALT); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Keystrokes, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const ::testing::TestParamInfo<TypingCase>& info)
                         { return std::string(info.param.name); });

using WindowProcedureTest = RenderWindowFixture;

TEST_F(WindowProcedureTest, NothingIsSentWithoutASink)
{
    // SetUp() installed the sink. Removing it leaves m_Sink alive but cut off, and pumping has to
    // cope with having no receiver.
    SetTextEventSink(nullptr);
    PushKeyDown(SdlId(), SDLK_ESCAPE);
    PushText(SdlId(), "a");
    m_System.PumpMessages();

    EXPECT_TRUE(m_Sink.events.empty());
}

TEST_F(WindowProcedureTest, FocusDecidesTheActiveFlag)
{
    // The window starts active, so the loss of focus is tested first. The flag is read after
    // pumping, when the queued event has been handled.
    EXPECT_TRUE(m_Window->IsActive());

    PushWindowEvent(SdlId(), SDL_WINDOWEVENT_FOCUS_LOST);
    m_System.PumpMessages();
    EXPECT_FALSE(m_Window->IsActive());

    PushWindowEvent(SdlId(), SDL_WINDOWEVENT_FOCUS_GAINED);
    m_System.PumpMessages();
    EXPECT_TRUE(m_Window->IsActive());
}

TEST_F(WindowProcedureTest, PointerOverTheWindowHidesTheCursor)
{
    // Shown first, so that a cursor hidden earlier cannot make the test pass.
    SDL_ShowCursor(SDL_ENABLE);
    PushMouseMotion(SdlId());
    m_System.PumpMessages();

    // SDL_QUERY returns the current state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(WindowProcedureTest, AltF4EndsPumping)
{
    // No close event is pushed: the key combination must lead to the end of pumping by itself.
    PushKeyDown(SdlId(), SDLK_F4, KMOD_LALT);
    EXPECT_FALSE(m_System.PumpMessages());
}

} // namespace

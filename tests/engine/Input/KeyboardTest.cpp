/*
 * Presses keys through injected SDL events and checks what the keyboard device reports for them.
 * Two numberings meet here: Press and Release take SDL scancodes, while GetValue, GetInputName and
 * GetCharacter take the device's own codes, and the kKeys table ties the two together. A key that
 * is down reads 1 and becomes the active input; with none down the active input is -1. The
 * character tests work on codes alone: the key asked about stays up and just a shift key is held,
 * so the answer depends on the code and the shift state.
 */
#include "InputFixture.h"

#include "Input/KeyboardDevice.h"

#include <string>

namespace
{

using namespace Corvath;
using namespace sdl_injection;

// One row of the key table. The test presses by scancode and then queries by code, so a wrong
// pairing shows up as a value of 0: pressing SDL_SCANCODE_Q has to make code 16 read 1.
struct NamedKey
{
    // The physical position, independent of the keyboard layout that is active.
    SDL_Scancode scancode;
    // The device's number for the key, which is also what GetActiveInput returns while it is the
    // lowest one down.
    int32_t code;
    // Empty for the last two rows, 86 and 221: those keys read like the others, but GetInputName
    // gives an empty string for them.
    const char* name;
};

// Every key with a name, from the place SDL reports it at; then keys that have a code but no name.
const NamedKey kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1, "Esc"},
    {SDL_SCANCODE_1, 2, "1"},
    {SDL_SCANCODE_2, 3, "2"},
    {SDL_SCANCODE_3, 4, "3"},
    {SDL_SCANCODE_4, 5, "4"},
    {SDL_SCANCODE_5, 6, "5"},
    {SDL_SCANCODE_6, 7, "6"},
    {SDL_SCANCODE_7, 8, "7"},
    {SDL_SCANCODE_8, 9, "8"},
    {SDL_SCANCODE_9, 10, "9"},
    {SDL_SCANCODE_0, 11, "0"},
    {SDL_SCANCODE_MINUS, 12, "-"},
    {SDL_SCANCODE_EQUALS, 13, "="},
    {SDL_SCANCODE_BACKSPACE, 14, "BackSp"},
    {SDL_SCANCODE_TAB, 15, "Tab"},
    {SDL_SCANCODE_Q, 16, "Q"},
    {SDL_SCANCODE_W, 17, "W"},
    {SDL_SCANCODE_E, 18, "E"},
    {SDL_SCANCODE_R, 19, "R"},
    {SDL_SCANCODE_T, 20, "T"},
    {SDL_SCANCODE_Y, 21, "Y"},
    {SDL_SCANCODE_U, 22, "U"},
    {SDL_SCANCODE_I, 23, "I"},
    {SDL_SCANCODE_O, 24, "O"},
    {SDL_SCANCODE_P, 25, "P"},
    {SDL_SCANCODE_LEFTBRACKET, 26, "["},
    {SDL_SCANCODE_RIGHTBRACKET, 27, "]"},
    {SDL_SCANCODE_RETURN, 28, "Return"},
    {SDL_SCANCODE_LCTRL, 29, "L.Ctrl"},
    {SDL_SCANCODE_A, 30, "A"},
    {SDL_SCANCODE_S, 31, "S"},
    {SDL_SCANCODE_D, 32, "D"},
    {SDL_SCANCODE_F, 33, "F"},
    {SDL_SCANCODE_G, 34, "G"},
    {SDL_SCANCODE_H, 35, "H"},
    {SDL_SCANCODE_J, 36, "J"},
    {SDL_SCANCODE_K, 37, "K"},
    {SDL_SCANCODE_L, 38, "L"},
    {SDL_SCANCODE_SEMICOLON, 39, ";"},
    {SDL_SCANCODE_APOSTROPHE, 40, "'"},
    {SDL_SCANCODE_GRAVE, 41, "~"},
    {SDL_SCANCODE_LSHIFT, 42, "L.Shft"},
    {SDL_SCANCODE_BACKSLASH, 43, "\\"},
    {SDL_SCANCODE_Z, 44, "Z"},
    {SDL_SCANCODE_X, 45, "X"},
    {SDL_SCANCODE_C, 46, "C"},
    {SDL_SCANCODE_V, 47, "V"},
    {SDL_SCANCODE_B, 48, "B"},
    {SDL_SCANCODE_N, 49, "N"},
    {SDL_SCANCODE_M, 50, "M"},
    {SDL_SCANCODE_COMMA, 51, ","},
    {SDL_SCANCODE_PERIOD, 52, "."},
    {SDL_SCANCODE_SLASH, 53, "/"},
    {SDL_SCANCODE_RSHIFT, 54, "R.Shft"},
    {SDL_SCANCODE_KP_MULTIPLY, 55, "Num *"},
    {SDL_SCANCODE_LALT, 56, "L.Alt"},
    {SDL_SCANCODE_SPACE, 57, "Space"},
    {SDL_SCANCODE_CAPSLOCK, 58, "CapsL."},
    {SDL_SCANCODE_F1, 59, "F1"},
    {SDL_SCANCODE_F2, 60, "F2"},
    {SDL_SCANCODE_F3, 61, "F3"},
    {SDL_SCANCODE_F4, 62, "F4"},
    {SDL_SCANCODE_F5, 63, "F5"},
    {SDL_SCANCODE_F6, 64, "F6"},
    {SDL_SCANCODE_F7, 65, "F7"},
    {SDL_SCANCODE_F8, 66, "F8"},
    {SDL_SCANCODE_F9, 67, "F9"},
    {SDL_SCANCODE_F10, 68, "F10"},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, "NumL."},
    {SDL_SCANCODE_SCROLLLOCK, 70, "ScrlL."},
    {SDL_SCANCODE_KP_7, 71, "Num 7"},
    {SDL_SCANCODE_KP_8, 72, "Num 8"},
    {SDL_SCANCODE_KP_9, 73, "Num 9"},
    {SDL_SCANCODE_KP_MINUS, 74, "Num -"},
    {SDL_SCANCODE_KP_4, 75, "Num 4"},
    {SDL_SCANCODE_KP_5, 76, "Num 5"},
    {SDL_SCANCODE_KP_6, 77, "Num 6"},
    {SDL_SCANCODE_KP_PLUS, 78, "Num +"},
    {SDL_SCANCODE_KP_1, 79, "Num 1"},
    {SDL_SCANCODE_KP_2, 80, "Num 2"},
    {SDL_SCANCODE_KP_3, 81, "Num 3"},
    {SDL_SCANCODE_KP_0, 82, "Num 0"},
    {SDL_SCANCODE_KP_PERIOD, 83, "Num ."},
    {SDL_SCANCODE_F11, 87, "F11"},
    {SDL_SCANCODE_F12, 88, "F12"},
    {SDL_SCANCODE_KP_ENTER, 156, "Num Enter"},
    {SDL_SCANCODE_RCTRL, 157, "R.Ctrl"},
    {SDL_SCANCODE_KP_DIVIDE, 181, "Num /"},
    {SDL_SCANCODE_PRINTSCREEN, 183, "PrntSc"},
    {SDL_SCANCODE_RALT, 184, "R.Alt"},
    {SDL_SCANCODE_PAUSE, 197, "Pause"},
    {SDL_SCANCODE_HOME, 199, "Home"},
    {SDL_SCANCODE_UP, 200, "Up"},
    {SDL_SCANCODE_PAGEUP, 201, "PgUp"},
    {SDL_SCANCODE_LEFT, 203, "Left"},
    {SDL_SCANCODE_RIGHT, 205, "Right"},
    {SDL_SCANCODE_END, 207, "End"},
    {SDL_SCANCODE_DOWN, 208, "Down"},
    {SDL_SCANCODE_PAGEDOWN, 209, "PgDn"},
    {SDL_SCANCODE_INSERT, 210, "Ins"},
    {SDL_SCANCODE_DELETE, 211, "Del"},
    {SDL_SCANCODE_LGUI, 219, "L.Win"},
    {SDL_SCANCODE_RGUI, 220, "R.Win"},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, ""}, // the extra key of ISO keyboards
    {SDL_SCANCODE_APPLICATION, 221, ""},   // Menu
};

// Adds the row parameter to the shared fixture. WithParamInterface is used because TestWithParam
// would bring in testing::Test a second time beside the one InputFixture already stands on.
class KeyTest : public InputFixture, public ::testing::WithParamInterface<NamedKey>
{
};

// Runs one row through a full cycle of press and release, so both edges are checked for each key
// in the table.
TEST_P(KeyTest, ReadsAtItsCodeWithItsName)
{
    const NamedKey& key = GetParam();
    // The value is read straight after this with no Poll in between, so Press has to have brought
    // the device up to date by the time it returns. The same holds for Release below.
    Press(key.scancode);
    EXPECT_FLOAT_EQ(Keyboard().GetValue(key.code), 1.0f);
    // Holds only while no key with a lower code is down, since the lowest code wins.
    EXPECT_EQ(Keyboard().GetActiveInput(), key.code);
    EXPECT_EQ(Keyboard().GetInputName(key.code), key.name);
    Release(key.scancode);
    EXPECT_FLOAT_EQ(Keyboard().GetValue(key.code), 0.0f);
    // -1 stands for no key down; 0 would not do as an answer here, because callers could take it
    // for a code.
    EXPECT_EQ(Keyboard().GetActiveInput(), -1);
}

// Names the cases by code, for example Code16 for Q. The key names cannot serve: GoogleTest
// accepts only letters, digits and underscores there, which rules out "[" and the empty names, and
// the names have to be unique, as the codes in the table are.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<NamedKey>& info)
                         { return "Code" + std::to_string(info.param.code); });

using KeyboardTest = InputFixture;

// Asks for codes that have no row in the table: -1 is negative, 84 falls in the gap between 83 and
// 86, and 255, 256 and 300 lie above the highest row, 221. Each query has to answer with its empty
// value, so a lookup by code needs a check at both ends.
TEST_F(KeyboardTest, CodesTheKeyboardDoesNotHaveReadZeroWithoutAName)
{
    for (const int32_t code : {300, -1, 256, 84, 255})
    {
        EXPECT_FLOAT_EQ(Keyboard().GetValue(code), 0.0f) << code;
        EXPECT_EQ(Keyboard().GetInputName(code), "") << code;
        EXPECT_EQ(Keyboard().GetCharacter(code), 0) << code;
    }
}

// D is code 30 and Q is code 16. D goes down first, so neither the order of pressing nor the first
// key held decides: the answer is 16 because it is the smaller code.
TEST_F(KeyboardTest, TheActiveInputIsTheLowestKeyDown)
{
    Press(SDL_SCANCODE_D);
    Press(SDL_SCANCODE_Q);
    EXPECT_EQ(Keyboard().GetActiveInput(), 16);
    // Both keys are let go again, so none is still held when the test ends.
    Release(SDL_SCANCODE_Q);
    Release(SDL_SCANCODE_D);
}

// One code with the characters it gives without and with shift. Where shift makes no difference,
// both fields hold the same value.
struct CharacterCase
{
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The device's code, as in NamedKey, not an SDL scancode.
    int32_t code;
    char plain;
    char shifted;
};

class CharacterTest : public InputFixture, public ::testing::WithParamInterface<CharacterCase>
{
};

// Looks up the character of a code while that key is up. Only the shift key is ever pressed, which
// shows that GetCharacter translates a code and does not ask whether the key is down.
TEST_P(CharacterTest, ShiftGivesTheShiftedOrUpperCaseCharacter)
{
    EXPECT_EQ(Keyboard().GetCharacter(GetParam().code), GetParam().plain);
    // Each shift key is released before the other is pressed, so the second pass proves that the
    // right one works alone.
    for (const SDL_Scancode shift : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT})
    {
        Press(shift);
        EXPECT_EQ(Keyboard().GetCharacter(GetParam().code), GetParam().shifted) << shift;
        Release(shift);
    }
}

// Shift changes letters, digits and code 146, but leaves the period and the minus as they are.
// Several codes share one control character: 28 and 156 both give return, and 1 and 41 both give
// escape. Code 146 has characters although kKeys has no row for it, and 59, which is F1, has a
// name but no character, so it gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, CharacterTest,
    ::testing::Values(CharacterCase{"Letter", 30, 'a', 'A'}, CharacterCase{"Digit", 2, '1', '!'},
                      CharacterCase{"Zero", 11, '0', ')'}, CharacterCase{"Space", 57, ' ', ' '},
                      CharacterCase{"Period", 52, '.', '.'}, CharacterCase{"Minus", 12, '-', '-'},
                      CharacterCase{"Colon", 146, ';', ':'},
                      CharacterCase{"Return", 28, KEY_CONTROL_RETURN, KEY_CONTROL_RETURN},
                      CharacterCase{"KeypadEnter", 156, KEY_CONTROL_RETURN, KEY_CONTROL_RETURN},
                      CharacterCase{"Escape", 1, KEY_CONTROL_ESCAPE, KEY_CONTROL_ESCAPE},
                      CharacterCase{"Grave", 41, KEY_CONTROL_ESCAPE, KEY_CONTROL_ESCAPE},
                      CharacterCase{"Up", 200, KEY_CONTROL_UP, KEY_CONTROL_UP},
                      CharacterCase{"Down", 208, KEY_CONTROL_DOWN, KEY_CONTROL_DOWN},
                      CharacterCase{"Left", 203, KEY_CONTROL_LEFT, KEY_CONTROL_LEFT},
                      CharacterCase{"Right", 205, KEY_CONTROL_RIGHT, KEY_CONTROL_RIGHT},
                      CharacterCase{"Backspace", 14, KEY_CONTROL_BACKSPACE, KEY_CONTROL_BACKSPACE},
                      CharacterCase{"Unmapped", 59, 0, 0}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

} // namespace

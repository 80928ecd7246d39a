/*
 * Turns an SDL key event's key into a Windows virtual key in two stages. A key whose symbol is a
 * Latin letter is named by that letter; any other key is looked up by scancode, first in a table
 * of single keys, then in runs numbered alike on both sides. A key found in neither gives 0.
 */
#include "VirtualKeyMapping.h"

#include "platform/window/VirtualKeys.h"

#include <array>
#include <utility>

namespace platform
{

namespace
{
// Windows names letter keys after the letter the layout puts on them, and every other key after its place
// on the keyboard (a US layout's names for the punctuation keys).
constexpr std::array<std::pair<SDL_Scancode, uint32_t>, 49> kKeysByPosition{{
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
}};

// Runs of keys that SDL and Windows both number one after the other.
struct KeyRun
{
    // Both ends belong to the run; firstVirtualKey pairs with first, and the rest follow by their
    // distance from it.
    SDL_Scancode first;
    SDL_Scancode last;
    uint32_t firstVirtualKey;
};

// The digits start at 1 because SDL numbers 0 after 9 while Windows numbers it before 1, so 0
// stands in the table above; the keypad's 0 is there for the same reason.
constexpr std::array<KeyRun, 5> kKeyRuns{{
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, VK_F1},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, VK_F1 + 12},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 1},
}};

uint32_t VirtualKeyOfPosition(SDL_Scancode scancode)
{
    for (const auto& [position, virtualKey] : kKeysByPosition)
    {
        if (position == scancode)
        {
            return virtualKey;
        }
    }
    for (const KeyRun& run : kKeyRuns)
    {
        if (scancode >= run.first && scancode <= run.last)
        {
            // For example, SDL_SCANCODE_3 lies two after SDL_SCANCODE_1, so it gives '1' + 2,
            // which is '3'.
            return run.firstVirtualKey + static_cast<uint32_t>(scancode - run.first);
        }
    }
    return 0;
}
} // namespace

uint32_t VirtualKeyFromSdl(const SDL_Keysym& key)
{
    // The symbol follows the layout: on a French keyboard the key in the US Q position has the
    // symbol a and gives 'A'. SDL's letter symbols are lower case, the virtual keys upper case,
    // hence the shift from one range to the other.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
    {
        return 'A' + static_cast<uint32_t>(key.sym - SDLK_a);
    }
    // A layout without Latin letters, such as a Cyrillic one, lands here too, and its letter keys
    // are named by their US positions through the A to Z run.
    return VirtualKeyOfPosition(key.scancode);
}

} // namespace platform

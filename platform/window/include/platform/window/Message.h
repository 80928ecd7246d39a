#pragma once

#include <cstdint>

namespace platform
{

struct Window;
// A window made by CreateWindow; null when there is none.
using WindowHandle = Window*;

enum class MessageType : uint32_t
{
    Close,      // the user asked to close the window
    Destroy,    // the window is being destroyed
    Activate,   // wParam: WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE
    SetCursor,  // the pointer moved over the window
    KeyDown,    // wParam: virtual key
    KeyUp,      // wParam: virtual key
    Char,       // wParam: one UTF-16 code unit
    SysKeyDown, // a key pressed with Alt held (or F10); wParam: virtual key
    SysKeyUp,   // wParam: virtual key
    SysChar,    // a character typed with Alt held; wParam: one UTF-16 code unit
    Quit,       // posted by PostQuitMessage; wParam: exit code
};

// Activation states of an Activate message.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;

// Modifier keys held when a key message was made.
constexpr uint32_t MODIFIER_SHIFT = 1;
constexpr uint32_t MODIFIER_CONTROL = 2;
constexpr uint32_t MODIFIER_ALT = 4;

struct Message
{
    WindowHandle window = nullptr; // null for messages to the thread (Quit)
    MessageType type = MessageType::Quit;
    uint32_t wParam = 0;
    uint32_t modifiers = 0; // key messages: MODIFIER_* bits
};

// Handles the messages of every window of a class; returns the message's result.
using WindowProcedure = intptr_t (*)(const Message& message);

} // namespace platform

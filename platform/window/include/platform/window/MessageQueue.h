#pragma once

#include "platform/window/Message.h"

namespace platform
{

// The main thread's message queue. Window events arrive from SDL in the order they happened.

// Copies the first message into `message` without removing it; false when none is waiting.
bool PeekMessage(Message& message);
// Removes the first message, waiting for one if need be. False when it is the Quit message
// (or when no window system is available, so that nothing can ever arrive).
bool GetMessage(Message& message);
// For a key that makes a character Windows-style but not as SDL text (Backspace, Tab, Enter, Escape,
// Ctrl+letter), queues that character to come next. True when a character was queued.
bool TranslateMessage(const Message& message);
// Calls the procedure of the message's window; 0 for thread messages and destroyed windows.
intptr_t DispatchMessage(const Message& message);
void PostQuitMessage(int exitCode);
// What a window does with a message that its procedure does not handle itself:
// Close destroys the window, Alt+F4 closes it.
intptr_t DefaultWindowProcedure(const Message& message);

} // namespace platform

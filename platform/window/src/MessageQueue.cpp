/*
 * Gives the program a Windows-style message loop on top of SDL. PeekMessage and GetMessage first
 * turn waiting signals and SDL events into messages, then read the front of the thread's queue.
 * The caller passes each key message to TranslateMessage, which may put a character in front, and
 * then to DispatchMessage, which calls the window's procedure.
 */
#include "platform/window/MessageQueue.h"

#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"

#include "CloseSignalMessages.h"
#include "SdlEventTranslation.h"
#include "SdlVideo.h"
#include "ThreadMessageQueue.h"
#include "WindowRegistry.h"

#include <SDL.h>

#include <optional>

namespace platform
{

namespace
{
void QueuePendingSdlEvents()
{
    QueueCloseForTerminationSignal();
    if (!EnsureSdlVideo())
    {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1)
    {
        QueueMessagesForSdlEvent(event);
    }
}

// The characters that Windows makes from these keys; SDL gives no text for them.
std::optional<char16_t> CharacterOfKey(uint32_t virtualKey, uint32_t modifiers)
{
    // Ctrl with Alt is AltGr, which types ordinary characters, so it makes no control character.
    const bool control = (modifiers & MODIFIER_CONTROL) != 0 && (modifiers & MODIFIER_ALT) == 0;
    if (control && virtualKey >= 'A' && virtualKey <= 'Z')
    {
        // Ctrl+C gives 'C' - 'A' + 1 = 3.
        return static_cast<char16_t>(virtualKey - 'A' + 1);
    }
    switch (virtualKey)
    {
    case VK_BACK:
        return u'\b';
    case VK_TAB:
        return u'\t';
    case VK_RETURN:
        return u'\r';
    case VK_ESCAPE:
        return static_cast<char16_t>(27);
    default:
        return std::nullopt;
    }
}
} // namespace

bool PeekMessage(Message& message)
{
    QueuePendingSdlEvents();
    const std::optional<Message> first = FirstMessage();
    if (first)
    {
        message = *first;
    }
    return first.has_value();
}

bool GetMessage(Message& message)
{
    QueuePendingSdlEvents();
    std::optional<Message> first = TakeFirstMessage();
    // An SDL event may stand for no message at all, so the wait goes on until one is queued.
    while (!first)
    {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
        {
            // Without a window system nothing can arrive; waiting would never end.
            message = Message{.type = MessageType::Quit};
            return false;
        }
        QueueMessagesForSdlEvent(event);
        first = TakeFirstMessage();
    }
    message = *first;
    // A Quit message is still copied out, so the caller finds the exit code in wParam.
    return message.type != MessageType::Quit;
}

bool TranslateMessage(const Message& message)
{
    const bool keyDown = message.type == MessageType::KeyDown;
    if (!keyDown && message.type != MessageType::SysKeyDown)
    {
        return false;
    }
    const std::optional<char16_t> character = CharacterOfKey(message.wParam, message.modifiers);
    if (!character)
    {
        return false;
    }
    // Goes ahead of messages already waiting, so the character directly follows its key. This
    // holds only if the call comes before the next message is taken.
    PutMessageNext(Message{.window = message.window,
                           .type = keyDown ? MessageType::Char : MessageType::SysChar,
                           .wParam = *character,
                           .modifiers = message.modifiers});
    return true;
}

intptr_t DispatchMessage(const Message& message)
{
    return CallWindowProcedure(message);
}

void PostQuitMessage(int exitCode)
{
    AppendMessage(Message{.type = MessageType::Quit, .wParam = static_cast<uint32_t>(exitCode)});
}

intptr_t DefaultWindowProcedure(const Message& message)
{
    if (message.type == MessageType::Close)
    {
        DestroyWindow(message.window);
    }
    else if (message.type == MessageType::SysKeyDown && message.wParam == VK_F4)
    {
        // Calls the procedure directly instead of queueing, so the window can handle Close itself;
        // if it passes Close back here, the window is destroyed.
        CallWindowProcedure(Message{.window = message.window, .type = MessageType::Close});
    }
    return 0;
}

} // namespace platform

/*
 * Turns SDL events into the window messages that Windows would send. QueueMessagesForSdlEvent
 * finds the window by its SDL id and passes key, text and window events to a helper that appends
 * to the thread's queue. Key events also leave the Alt state in the window's altHeldAtLastKey,
 * which decides the type of the text that follows, so events must be handled in the order they
 * arrive.
 */
#include "SdlEventTranslation.h"

#include "TextEncoding.h"
#include "platform/window/VirtualKeys.h"

#include "ThreadMessageQueue.h"
#include "VirtualKeyMapping.h"
#include "WindowRegistry.h"

namespace platform
{

namespace
{
uint32_t ModifierBits(uint16_t sdlModifiers)
{
    uint32_t bits = 0;
    if ((sdlModifiers & KMOD_SHIFT) != 0)
    {
        bits |= MODIFIER_SHIFT;
    }
    if ((sdlModifiers & KMOD_CTRL) != 0)
    {
        bits |= MODIFIER_CONTROL;
    }
    if ((sdlModifiers & KMOD_ALT) != 0)
    {
        bits |= MODIFIER_ALT;
    }
    return bits;
}

// Windows makes system keys of keys pressed with Alt (but not with Ctrl too, which is AltGr),
// of the Alt key itself, and of F10.
bool IsSystemKey(uint32_t virtualKey, uint32_t modifiers)
{
    const bool altAlone = (modifiers & MODIFIER_ALT) != 0 && (modifiers & MODIFIER_CONTROL) == 0;
    // The last two tests ignore the modifiers: F10 and Alt are system keys even with Ctrl held.
    return altAlone || virtualKey == VK_MENU || virtualKey == VK_F10;
}

void QueueKeyMessage(WindowHandle window, const SDL_KeyboardEvent& key)
{
    const uint32_t modifiers = ModifierBits(key.keysym.mod);
    // Recorded before the early return below, so that a key without a virtual-key number still
    // updates it.
    window->altHeldAtLastKey = (modifiers & MODIFIER_ALT) != 0;
    const uint32_t virtualKey = VirtualKeyFromSdl(key.keysym);
    if (virtualKey == 0)
    {
        return;
    }
    const bool pressed = key.type == SDL_KEYDOWN;
    MessageType type = pressed ? MessageType::KeyDown : MessageType::KeyUp;
    // Each event is judged by its own modifiers: Alt+X starts as SysKeyDown, but if Alt is let go
    // first, the release of X comes as KeyUp.
    if (IsSystemKey(virtualKey, modifiers))
    {
        type = pressed ? MessageType::SysKeyDown : MessageType::SysKeyUp;
    }
    AppendMessage(Message{.window = window, .type = type, .wParam = virtualKey, .modifiers = modifiers});
}

void QueueCharacterMessages(WindowHandle window, const char* utf8)
{
    // SDL's text event carries no modifiers, so the last key event of this window tells whether
    // Alt was held.
    const MessageType type = window->altHeldAtLastKey ? MessageType::SysChar : MessageType::Char;
    // One message per UTF-16 unit: U+1F600 arrives as two, 0xD83D and then 0xDE00, and the
    // receiver has to join them.
    for (const char16_t unit : Utf16FromUtf8(utf8))
    {
        AppendMessage(Message{.window = window, .type = type, .wParam = unit});
    }
}

void QueueWindowMessage(WindowHandle window, const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        AppendMessage(Message{.window = window, .type = MessageType::Close});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        AppendMessage(Message{.window = window, .type = MessageType::Activate, .wParam = WA_ACTIVE});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The release of a key held now goes to the window that takes the focus.
        window->altHeldAtLastKey = false;
        AppendMessage(Message{.window = window, .type = MessageType::Activate, .wParam = WA_INACTIVE});
        break;
    case SDL_WINDOWEVENT_ENTER:
        AppendMessage(Message{.window = window, .type = MessageType::SetCursor});
        break;
    default:
        break;
    }
}
} // namespace

void QueueMessagesForSdlEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        // An id without a window, as for an event that outlived its window, queues nothing; the
        // other cases do the same.
        if (const WindowHandle window = WindowFromSdlId(event.window.windowID))
        {
            QueueWindowMessage(window, event.window);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const WindowHandle window = WindowFromSdlId(event.key.windowID))
        {
            QueueKeyMessage(window, event.key);
        }
        break;
    case SDL_TEXTINPUT:
        if (const WindowHandle window = WindowFromSdlId(event.text.windowID))
        {
            QueueCharacterMessages(window, event.text.text);
        }
        break;
    case SDL_MOUSEMOTION:
        if (const WindowHandle window = WindowFromSdlId(event.motion.windowID))
        {
            AppendMessage(Message{.window = window, .type = MessageType::SetCursor});
        }
        break;
    default:
        break;
    }
}

} // namespace platform

/*
 * Handles the render window's messages, turning keyboard input into text events for the current
 * sink and activation into the window object's active flag. Keys in the control table are sent on
 * key-down as control codes, while printable text arrives separately as character messages.
 * Messages without a case of their own go to the platform's default procedure.
 */
#include "WindowProcedure.h"

#include "System/RenderWindow.h"
#include "System/TextEventSink.h"

#include "platform/window/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"

#include <array>
#include <optional>
#include <utility>

namespace Corvath
{

namespace
{
constexpr uint32_t kBackspaceCharacter = 8;
constexpr uint32_t kEscapeCharacter = 27;

constexpr std::array<std::pair<uint32_t, ETextControl>, 11> kTextControlKeys{{
    {platform::VK_ESCAPE, TEXT_CONTROL_ESCAPE},
    {platform::VK_UP, TEXT_CONTROL_UP},
    {platform::VK_DOWN, TEXT_CONTROL_DOWN},
    {platform::VK_LEFT, TEXT_CONTROL_LEFT},
    {platform::VK_RIGHT, TEXT_CONTROL_RIGHT},
    {platform::VK_HOME, TEXT_CONTROL_HOME},
    {platform::VK_END, TEXT_CONTROL_END},
    {platform::VK_PRIOR, TEXT_CONTROL_PAGE_UP},
    {platform::VK_NEXT, TEXT_CONTROL_PAGE_DOWN},
    {platform::VK_BACK, TEXT_CONTROL_BACKSPACE},
    {platform::VK_DELETE, TEXT_CONTROL_DELETE},
}};

std::optional<ETextControl> TextControlOfKey(uint32_t virtualKey)
{
    for (const auto& [key, control] : kTextControlKeys)
    {
        if (key == virtualKey)
        {
            return control;
        }
    }
    return std::nullopt;
}

void SendTextEvent(ETextEventSubCode subCode, uint32_t value)
{
    // Looked up for each event, so a sink may be set or cleared at any time between messages;
    // without one the input is dropped.
    if (ITextEventSink* const sink = GetTextEventSink())
    {
        sink->FireTextEvent(value, kTextEventType, subCode);
    }
}

void OnKeyDown(uint32_t virtualKey)
{
    // Other keys send nothing here; their text, if they have any, comes with the character
    // message.
    if (const std::optional<ETextControl> control = TextControlOfKey(virtualKey))
    {
        SendTextEvent(TEXT_EVENT_CONTROL, *control);
    }
}

void OnCharacter(uint32_t character)
{
    // Backspace and Escape have already been sent as control codes by their key-down.
    if (character != kBackspaceCharacter && character != kEscapeCharacter)
    {
        // Other control characters pass through: Enter, for example, arrives as character 13,
        // having no entry in the key table.
        SendTextEvent(TEXT_EVENT_CHARACTER, character);
    }
}

void OnActivate(platform::WindowHandle window, uint32_t state)
{
    // Null until CRenderWindow::Create has attached the object, so an activation during creation
    // is ignored.
    if (auto* const renderWindow = static_cast<CRenderWindow*>(platform::GetWindowUserData(window)))
    {
        renderWindow->SetActive(state != platform::WA_INACTIVE);
    }
}
} // namespace

intptr_t RenderWindowProcedure(const platform::Message& message)
{
    switch (message.type)
    {
    case platform::MessageType::Close:
    case platform::MessageType::Destroy:
        // Closing only asks the message loop to end: CSystem::PumpMessages returns false once it
        // gets the quit message.
        platform::PostQuitMessage(0);
        return 0;
    case platform::MessageType::SysKeyUp:
    case platform::MessageType::SysChar:
        // Swallowed, so that Alt never opens a system menu or beeps.
        return 0;
    case platform::MessageType::Activate:
        OnActivate(message.window, message.wParam);
        return 0;
    case platform::MessageType::SetCursor:
        // Returning without the default procedure keeps it from putting a cursor back.
        platform::SetCursorVisible(false);
        return 0;
    case platform::MessageType::KeyDown:
        OnKeyDown(message.wParam);
        return 0;
    case platform::MessageType::Char:
        OnCharacter(message.wParam);
        return 0;
    default:
        return platform::DefaultWindowProcedure(message);
    }
}

} // namespace Corvath

#include "WatchedInput.h"

#include "KeyCodes.h"

#include <SDL.h>

#include <array>
#include <mutex>

namespace platform::input
{

namespace
{
constexpr int32_t kWheelCountsPerNotch = 120;

// Written by SDL's event watch, which runs on whichever thread pushes an event.
struct Watched
{
    std::mutex m_Lock;
    FocusState m_Focus;
    KeyboardState m_Keys;
    // Keys pressed since the keys were last read: a tap shorter than a frame still reads down once.
    std::array<bool, kKeyCount> m_PressedUnread{};
    MouseTotals m_Mouse;
    // Buttons pressed since the mouse was last read: a click shorter than a frame still reads down once.
    std::array<bool, kMouseButtonCount> m_ButtonsPressedUnread{};
};

Watched& TheWatched()
{
    static Watched watched;
    return watched;
}

// DirectInput's buttons: left, right, middle, then the first side button.
int MouseButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

void OnKey(Watched& watched, const SDL_KeyboardEvent& key)
{
    const uint8_t code = KeyCodeFromScancode(key.keysym.scancode);
    if (code != 0)
    {
        watched.m_Keys.m_Keys[code] = key.type == SDL_KEYDOWN ? kDown : 0;
        watched.m_PressedUnread[code] = watched.m_PressedUnread[code] || key.type == SDL_KEYDOWN;
    }
}

void OnMouseButton(Watched& watched, const SDL_MouseButtonEvent& button)
{
    const int index = MouseButtonIndex(button.button);
    if (index >= 0)
    {
        const auto at = static_cast<size_t>(index);
        watched.m_Mouse.m_Buttons[at] = button.type == SDL_MOUSEBUTTONDOWN ? kDown : 0;
        watched.m_ButtonsPressedUnread[at] =
            watched.m_ButtonsPressedUnread[at] || button.type == SDL_MOUSEBUTTONDOWN;
    }
}

void OnWheel(Watched& watched, const SDL_MouseWheelEvent& wheel)
{
    const int32_t notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    watched.m_Mouse.m_Z += int64_t{notches} * kWheelCountsPerNotch;
}

void OnFocusLost(Watched& watched)
{
    watched.m_Focus.m_Focused = false;
    ++watched.m_Focus.m_Losses;
    // Keys and buttons held now are released in another window.
    watched.m_Keys = KeyboardState{};
    watched.m_PressedUnread = {};
    watched.m_Mouse.m_Buttons = {};
    watched.m_ButtonsPressedUnread = {};
}

int WatchEvent(void* /*user*/, SDL_Event* event)
{
    Watched& watched = TheWatched();
    const std::lock_guard lock(watched.m_Lock);
    switch (event->type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(watched, event->key);
        break;
    case SDL_MOUSEMOTION:
        watched.m_Mouse.m_X += event->motion.xrel;
        watched.m_Mouse.m_Y += event->motion.yrel;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(watched, event->button);
        break;
    case SDL_MOUSEWHEEL:
        OnWheel(watched, event->wheel);
        break;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            OnFocusLost(watched);
        }
        else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        {
            watched.m_Focus.m_Focused = true;
        }
        break;
    default:
        break;
    }
    // A watch cannot drop events: they still go on to the window layer's queue.
    return 1;
}
} // namespace

void StartWatchingEvents()
{
    SDL_AddEventWatch(&WatchEvent, nullptr);
}

void PumpWatchedEvents()
{
    SDL_PumpEvents();
}

FocusState CurrentFocus()
{
    Watched& watched = TheWatched();
    const std::lock_guard lock(watched.m_Lock);
    return watched.m_Focus;
}

KeyboardState CurrentKeys()
{
    Watched& watched = TheWatched();
    const std::lock_guard lock(watched.m_Lock);
    KeyboardState keys = watched.m_Keys;
    for (size_t code = 0; code < kKeyCount; ++code)
    {
        keys.m_Keys[code] = watched.m_PressedUnread[code] ? kDown : keys.m_Keys[code];
    }
    watched.m_PressedUnread = {};
    return keys;
}

MouseTotals CurrentMouse()
{
    Watched& watched = TheWatched();
    const std::lock_guard lock(watched.m_Lock);
    MouseTotals mouse = watched.m_Mouse;
    for (size_t button = 0; button < kMouseButtonCount; ++button)
    {
        mouse.m_Buttons[button] = watched.m_ButtonsPressedUnread[button] ? kDown : mouse.m_Buttons[button];
    }
    watched.m_ButtonsPressedUnread = {};
    return mouse;
}

} // namespace platform::input

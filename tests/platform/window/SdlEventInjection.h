#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

// Puts events on SDL's queue as its video driver would deliver them for a window.
namespace sdl_injection
{

inline void Push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void PushKey(uint32_t type, uint32_t windowId, SDL_Keycode key, SDL_Scancode position,
                    uint16_t modifiers)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.windowID = windowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = position;
    event.key.keysym.mod = modifiers;
    Push(event);
}

// A key where a US layout has it.
inline void PushKey(uint32_t type, uint32_t windowId, SDL_Keycode key, uint16_t modifiers)
{
    PushKey(type, windowId, key, SDL_GetScancodeFromKey(key), modifiers);
}

// A key of another layout: what it types differs from what a US layout has in its place.
inline void PushKeyDownAt(uint32_t windowId, SDL_Keycode key, SDL_Scancode position)
{
    PushKey(SDL_KEYDOWN, windowId, key, position, KMOD_NONE);
}

inline void PushKeyDown(uint32_t windowId, SDL_Keycode key, uint16_t modifiers = KMOD_NONE)
{
    PushKey(SDL_KEYDOWN, windowId, key, modifiers);
}

inline void PushKeyUp(uint32_t windowId, SDL_Keycode key, uint16_t modifiers = KMOD_NONE)
{
    PushKey(SDL_KEYUP, windowId, key, modifiers);
}

inline void PushText(uint32_t windowId, std::string_view utf8)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::copy_n(utf8.begin(), std::min(utf8.size(), sizeof event.text.text - 1), event.text.text);
    Push(event);
}

inline void PushWindowEvent(uint32_t windowId, SDL_WindowEventID id)
{
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = id;
    Push(event);
}

inline void PushMouseMotion(uint32_t windowId)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = 10;
    event.motion.y = 20;
    Push(event);
}

} // namespace sdl_injection

#pragma once

#include "SdlEventInjection.h"

#include <SDL.h>

#include <cstdint>

// Mouse events as SDL delivers them in relative mode.
namespace sdl_injection
{

inline void PushMouseMove(int32_t dx, int32_t dy)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
}

inline void PushWheel(int32_t notches, uint32_t direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = direction;
    Push(event);
}

inline void PushMouseButton(uint8_t button, bool down)
{
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

// A key at its place on the keyboard; what it types does not matter to input devices.
inline void PushKeyAt(SDL_Scancode position, bool down)
{
    PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, 0, SDLK_UNKNOWN, position, KMOD_NONE);
}

} // namespace sdl_injection

#pragma once

#include "platform/input/InputStates.h"

#include <cstdint>

namespace platform::input
{

// Whether the program has the input focus, and how often it has lost it: a device acquired before the
// latest loss is no longer acquired.
struct FocusState
{
    bool m_Focused = true;
    uint64_t m_Losses = 0;
};

// Mouse motion summed since the watch began: a reader keeps the totals of its previous read.
struct MouseTotals
{
    int64_t m_X = 0;
    int64_t m_Y = 0;
    int64_t m_Z = 0;
    std::array<uint8_t, kMouseButtonCount> m_Buttons{};
};

// Starts following SDL's events (real ones and those pushed by SDL_PushEvent alike) for keys, mouse
// motion, buttons and wheel, and the input focus. Once per process.
void StartWatchingEvents();
// Brings SDL's pending events to the watch.
void PumpWatchedEvents();

FocusState CurrentFocus();
// The keys down now, and those pressed and let go again since the previous call, which read down once.
KeyboardState CurrentKeys();
MouseTotals CurrentMouse();

} // namespace platform::input

#pragma once

#include "GameProcess.h"
#include "X11Display.h"

#include <chrono>
#include <optional>

// The game's window, titled "QuarnTessel", once it shows, looked for every poll; nothing when the game ends
// first or the timeout passes.
std::optional<X11WindowId> WaitForGameWindow(const X11Display& display, GameProcess& game,
                                             std::chrono::milliseconds timeout,
                                             std::chrono::milliseconds poll = std::chrono::milliseconds(50));

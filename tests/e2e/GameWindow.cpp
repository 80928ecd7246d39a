/*
 * Polls the display for the game's window until it is found, the game ends or time runs out. The
 * deadline is checked before each search, so a zero timeout returns nothing without searching.
 */
#include "GameWindow.h"

#include <thread>

std::optional<X11WindowId> WaitForGameWindow(const X11Display& display, GameProcess& game,
                                             const std::chrono::milliseconds timeout,
                                             const std::chrono::milliseconds poll)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && !game.ExitStatus())
    {
        if (const std::optional<X11WindowId> window = display.FindWindow(game.Pid(), "QuarnTessel"))
        {
            return window;
        }
        std::this_thread::sleep_for(poll);
    }
    return std::nullopt;
}

#pragma once

#include <chrono>
#include <thread>

// Polls until the condition holds. Gives up after a bound far beyond any real delay, so that a fault fails
// the test instead of hanging it.
template <typename Condition> bool Eventually(Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

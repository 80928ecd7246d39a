#include "GameProcess.h"
#include "GameWindow.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
constexpr auto kWindowTimeout = std::chrono::seconds(60);

bool SameProcessors(const cpu_set_t& a, const cpu_set_t& b)
{
    return CPU_EQUAL(&a, &b) != 0;
}

// Once the window shows, the game's threads (the main one, the GL driver's, the sound library's, its own)
// exist; each may run on every processor the test, and so the game it started, may use.
TEST(ProcessorUseTest, EveryThreadOfTheRunningGameMayRunOnEveryProcessorOfItsMask)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const TempFolder dataHome;
    X11Display display;
    ASSERT_TRUE(display.IsOpen()) << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";
    GameLaunch launch;
    launch.dataHome = dataHome.Root();
    GameProcess game(launch);
    ASSERT_GT(game.Pid(), 0) << "fork failed";
    const std::optional<X11WindowId> window = WaitForGameWindow(display, game, kWindowTimeout);
    ASSERT_TRUE(window.has_value()) << "no window titled QuarnTessel appeared";
    // The splash has begun: the start-up's loading has made its threads.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    int threads = 0;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(game.Pid()) + "/task"))
    {
        const pid_t thread = std::stoi(task.path().filename().string());
        cpu_set_t processors;
        CPU_ZERO(&processors);
        if (sched_getaffinity(thread, sizeof processors, &processors) != 0)
        {
            continue; // the thread has ended meanwhile
        }
        ++threads;
        EXPECT_TRUE(SameProcessors(processors, allowed))
            << "thread " << thread << " may use " << CPU_COUNT(&processors) << " of " << CPU_COUNT(&allowed)
            << " processors";
    }
    EXPECT_GT(threads, 1);
    display.SendDeleteWindow(*window);
    EXPECT_TRUE(game.WaitForExit(std::chrono::seconds(60)).has_value());
}
} // namespace

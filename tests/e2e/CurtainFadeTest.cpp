/*
 * Starts the real game under an X display, photographs its window at a steady pace and notes with
 * each picture how many states the log has named current so far. The resulting list of time, grey
 * and state goes to FadeFaults, which judges whether the switches pass through black. The game is
 * asked to close before the results are checked.
 */
#include "CoreStateLog.h"
#include "FadeTrace.h"
#include "GameProcess.h"
#include "GameWindow.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace
{
constexpr auto kCaptureInterval = std::chrono::milliseconds(50);
// Generous: a sanitizer build under a virtual display starts slowly.
constexpr auto kTimeout = std::chrono::seconds(90);
// How long the main menu is watched once it is current, so that its curtain has opened.
constexpr auto kMainMenuWatch = std::chrono::milliseconds(1500);
// The log names the main menu, the wait, the intro, the splash and the main menu again current.
constexpr int kWaitState = 2;
// These are places in the order of the log's entries, not kinds of state. With 2 and 5, FadeFaults
// checks the switches into the third, fourth and fifth states.
constexpr int kMainMenuAgain = 5;

// The mean of all colour bytes, from 0 for black to 1 for white: one white and one black pixel
// give 765 / (255 * 6) = 0.5. An empty picture gives 0 rather than a division by zero.
double MeanGrey(const WindowPicture& picture)
{
    double sum = 0.0;
    for (const uint8_t value : picture.rgb)
    {
        sum += value;
    }
    return picture.rgb.empty() ? 0.0 : sum / (255.0 * static_cast<double>(picture.rgb.size()));
}

// Captures the window every 50 ms until the main menu has been current again for a while.
std::vector<SFadeFrame> CaptureStartUp(const X11Display& display, const X11WindowId window, GameProcess& game,
                                       const std::filesystem::path& logs)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<SFadeFrame> frames;
    std::optional<std::chrono::steady_clock::time_point> mainMenuSince;
    // Capture times are counted from the start, not from the last capture, so delays do not add
    // up; after a slow capture the next ones follow at once until the schedule is caught up.
    for (auto next = start; next < start + kTimeout && !game.ExitStatus(); next += kCaptureInterval)
    {
        std::this_thread::sleep_until(next);
        const std::optional<WindowPicture> picture = display.Capture(window);
        const auto now = std::chrono::steady_clock::now();
        // Read after the picture was taken, so the log may already name a state that the picture
        // does not show yet; FadeFaults searches a few frames either side of the switch for that
        // reason.
        const auto state = static_cast<int>(CurrentStatesLogged(logs).size());
        if (picture)
        {
            frames.push_back({std::chrono::duration<double>(now - start).count(), MeanGrey(*picture), state});
        }
        if (state >= kMainMenuAgain && !mainMenuSince)
        {
            // Set once, at the first sight of the fifth entry; the watch then adds about 30 frames
            // at 50 ms, enough to include the opening curtain.
            mainMenuSince = now;
        }
        if (mainMenuSince && now - *mainMenuSince > kMainMenuWatch)
        {
            break;
        }
    }
    return frames;
}

TEST(CurtainFadeTest, EveryStateSwitchFromStartUpToTheMainMenuFadesThroughBlack)
{
    // Declared before the game, so it is destroyed after it.
    const TempFolder dataHome;
    // Made before the game starts, because listing a folder that does not exist throws and the
    // logs are read from the first capture on.
    dataHome.MakeFolder("quarntessel/Logs");
    X11Display display;
    ASSERT_TRUE(display.IsOpen()) << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";
    GameLaunch launch;
    launch.dataHome = dataHome.Root();
    GameProcess game(launch);
    ASSERT_GT(game.Pid(), 0) << "fork failed";
    const std::optional<X11WindowId> window =
        WaitForGameWindow(display, game, kTimeout, std::chrono::milliseconds(5));
    ASSERT_TRUE(window.has_value()) << "no window titled QuarnTessel appeared";

    const std::vector<SFadeFrame> frames =
        CaptureStartUp(display, *window, game, dataHome.Path("quarntessel/Logs"));
    // Sent ahead of the assertions, which leave the test when they fail, so the game is asked to
    // close in those cases too.
    display.SendDeleteWindow(*window);
    ASSERT_FALSE(frames.empty());
    // Must be exactly five: a further state logged during the watch fails here as well.
    ASSERT_EQ(frames.back().state, kMainMenuAgain) << "the main menu was not reached";
    std::string trace;
    for (const SFadeFrame& frame : frames)
    {
        EXPECT_LT(frame.grey, 0.99) << "a white frame at " << frame.seconds << " s";
        trace += std::to_string(frame.seconds) + " " + std::to_string(frame.grey) + " " +
                 std::to_string(frame.state) + "\n";
    }
    const std::vector<std::string> faults = FadeFaults(frames, kWaitState, kMainMenuAgain);
    for (const std::string& fault : faults)
    {
        ADD_FAILURE() << fault;
    }
    if (!faults.empty())
    {
        ADD_FAILURE() << "seconds, grey, state of each frame:\n" << trace;
    }
    EXPECT_TRUE(game.WaitForExit(std::chrono::seconds(60)).has_value());
}
} // namespace

/*
 * Starts the real game on an X display, closes its window with a delete message, and checks how it
 * ended and what it left in its data folder. RunAndCloseGame carries the shared sequence of
 * launch, window, close request and exit. The state order test repeats those steps itself, because
 * it must read the log while the game is still running. Each test uses its own TempFolder as the
 * data home.
 */
#include "CoreStateLog.h"
#include "GameProcess.h"
#include "GameWindow.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace
{

// Generous: a sanitizer build under a virtual display starts slowly.
constexpr auto kWindowTimeout = std::chrono::seconds(60);
constexpr auto kExitTimeout = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// Runs the game with its player data under the folder, and closes its window once it shows.
void RunAndCloseGame(const std::string& dataHome)
{
    X11Display display;
    ASSERT_TRUE(display.IsOpen()) << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";

    GameLaunch launch;
    launch.dataHome = dataHome;
    GameProcess game(launch);
    ASSERT_GT(game.Pid(), 0) << "fork failed";
    const std::optional<X11WindowId> window = WaitForGameWindow(display, game, kWindowTimeout);
    // An exit status already present here means the process ended during the wait; without one,
    // the wait ran out.
    ASSERT_TRUE(window.has_value()) << (game.ExitStatus() ? "the game ended before its window appeared"
                                                          : "no window titled QuarnTessel appeared");

    display.SendDeleteWindow(*window);

    const std::optional<int> status = game.WaitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "the game still runs after its window was closed";
    // WEXITSTATUS has a meaning only after a normal exit, so a death by signal has to be ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(*status)) << "the game ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(MainWindowCloseTest, ClosingTheWindowEndsTheGameWithExitCodeZero)
{
    const TempFolder dataHome;
    RunAndCloseGame(dataHome.Root());
}

TEST(StartUpTest, AnEmptyDataFolderGetsTheCampaignFoldersAndNoLog)
{
    const TempFolder dataHome;
    RunAndCloseGame(dataHome.Root());
    const std::filesystem::path player = dataHome.Path("quarntessel");
    // Finding the deepest folder proves that both of its parents exist too.
    EXPECT_TRUE(std::filesystem::is_directory(player / "Campaigns" / "Downloads" / "Cache"));
    EXPECT_FALSE(std::filesystem::exists(player / "Logs")) << "the game does not make the log folder";
    // The mask keeps all permission bits, so the folder must be exactly 0700: any group or other
    // access fails the test.
    EXPECT_EQ(std::filesystem::status(player).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(StartUpTest, WithALogsFolderTheSessionLogLandsThere)
{
    const TempFolder dataHome;
    // Made before the launch, since the game does not create this folder itself.
    dataHome.MakeFolder("quarntessel/Logs");
    RunAndCloseGame(dataHome.Root());
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataHome.Path("quarntessel/Logs")))
    {
        logs += entry.path().extension() == ".klog" && entry.file_size() > 0 ? 1 : 0;
    }
    EXPECT_EQ(logs, 1);
}

TEST(StartUpTest, TheGameShowsTheWaitIntroSplashAndMainMenuStatesInThatOrder)
{
    const TempFolder dataHome;
    dataHome.MakeFolder("quarntessel/Logs");
    X11Display display;
    ASSERT_TRUE(display.IsOpen()) << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";
    GameLaunch launch;
    launch.dataHome = dataHome.Root();
    GameProcess game(launch);
    ASSERT_GT(game.Pid(), 0) << "fork failed";
    const std::optional<X11WindowId> window = WaitForGameWindow(display, game, kWindowTimeout);
    ASSERT_TRUE(window.has_value());

    // The main menu, at the bottom of the stack from the start, is current once more after the splash.
    const std::vector<int> startUp = {4, 1, 2, 3, 4};
    const std::filesystem::path logs = dataHome.Path("quarntessel/Logs");
    const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
    std::vector<int> seen;
    // Polling stops at the deadline, when the game ends, or once five states are logged, whichever
    // comes first.
    while (std::chrono::steady_clock::now() < deadline && !game.ExitStatus() && seen.size() < startUp.size())
    {
        std::this_thread::sleep_for(kPollInterval);
        seen = CurrentStatesLogged(logs);
    }
    display.SendDeleteWindow(*window);
    const std::optional<int> status = game.WaitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "the game still runs after its window was closed";
    // Read again after the exit, so a sixth state logged while closing also breaks the match.
    EXPECT_EQ(CurrentStatesLogged(logs), startUp);
}

} // namespace

/*
 * Starts the game once for SIGTERM and once for SIGINT, each time in a fresh data folder, and
 * checks that the signal makes it end by its own exit rather than die. The run log is read twice:
 * its message count before the signal is the baseline for the count after the exit. The signal
 * goes out only once the window is up, so it meets a running game.
 */
#include "GameProcess.h"
#include "GameWindow.h"
#include "X11Display.h"

#include "../engine/File/TempFolder.h"

#include "KlogDecoder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

// Generous: a sanitizer build under a virtual display starts slowly.
constexpr auto kTimeout = std::chrono::seconds(60);

// The bytes of the one run log in the folder; empty when there is none.
std::vector<uint8_t> RunLog(const std::filesystem::path& logs)
{
    // The iterator throws when the folder is missing, so the test makes the folder before the game
    // starts.
    for (const auto& entry : std::filesystem::directory_iterator(logs))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return {};
}

// Decode's result is not looked at here, because the first count is taken while the game is still
// writing its log.
size_t MessagesIn(const std::vector<uint8_t>& bytes)
{
    klog::Stream stream;
    klog::Decode(bytes, stream);
    size_t messages = 0;
    for (const klog::Entry& entry : stream.entries)
    {
        messages += std::holds_alternative<klog::Message>(entry) ? 1 : 0;
    }
    return messages;
}

TEST(TerminationSignalTest, TermAndIntEndTheGameInOrderAndKeepItsLog)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        const TempFolder dataHome;
        dataHome.MakeFolder("quarntessel/Logs");
        X11Display display;
        ASSERT_TRUE(display.IsOpen()) << "no X display: DISPLAY is unset or unreachable (run under xvfb-run)";
        GameLaunch launch;
        launch.dataHome = dataHome.Root();
        GameProcess game(launch);
        // This must hold before kill: a pid of -1 would send the signal to every process the user
        // may signal.
        ASSERT_GT(game.Pid(), 0) << "fork failed";
        ASSERT_TRUE(WaitForGameWindow(display, game, kTimeout).has_value())
            << "no window titled QuarnTessel appeared";
        const std::filesystem::path logs = dataHome.Path("quarntessel/Logs");
        const size_t messagesBefore = MessagesIn(RunLog(logs));

        ASSERT_EQ(kill(game.Pid(), signal), 0);
        const std::optional<int> status = game.WaitForExit(kTimeout);

        ASSERT_TRUE(status.has_value()) << "the game still runs after the signal";
        // A signal's default action would show here as a death by signal; the exit status below
        // has a meaning only after a normal exit.
        ASSERT_TRUE(WIFEXITED(*status)) << "the game ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        const std::vector<uint8_t> log = RunLog(logs);
        klog::Stream stream;
        EXPECT_TRUE(klog::Decode(log, stream).complete) << "the log was written to its end";
        EXPECT_GT(MessagesIn(log), messagesBefore) << "what was logged while closing reached the file";
    }
}

} // namespace

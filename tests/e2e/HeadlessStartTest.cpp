/*
 * Starts the game without a display and checks how it ends and what it reports. The fixture makes
 * a temporary data folder for each test and removes it afterwards. Run starts the game there,
 * waits for its end and returns the wait status with the captured standard error, which the tests
 * then examine.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <iterator>

namespace
{

namespace fs = std::filesystem;

constexpr auto kExitTimeout = std::chrono::seconds(60);

size_t CountOf(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    // Stepping by one character also counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    {
        ++count;
    }
    return count;
}

// A player data folder of its own, with the "Logs" folder that asks for a log file.
class HeadlessStart : public testing::Test
{
protected:
    HeadlessStart()
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/qt-headless-XXXXXX";
        m_DataHome = mkdtemp(pattern);
        m_Folder = m_DataHome / "quarntessel";
        fs::create_directories(m_Folder / "Logs");
    }
    ~HeadlessStart() override { fs::remove_all(m_DataHome); }

    // The wait status and what the game said on standard error.
    std::pair<int, std::string> Run(GameLaunch launch)
    {
        launch.dataHome = m_DataHome.string();
        launch.withoutDisplay = true;
        launch.captureStandardError = true;
        GameProcess game(launch);
        const std::optional<int> status = game.WaitForExit(kExitTimeout);
        EXPECT_TRUE(status.has_value()) << "the game still runs without a display";
        // Read after the wait, so the text includes the game's last words. A timeout gives 0,
        // which decodes as a normal exit with code 0 and so also fails the tests' non-zero check.
        return {status.value_or(0), game.StandardError()};
    }

    fs::path m_DataHome;
    fs::path m_Folder;
};

TEST_F(HeadlessStart, WithoutADisplayTheGameSaysSoAndEndsWithAnError)
{
    const auto [status, said] = Run({});
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(said.find("QuarnTessel needs a display and found none"), std::string::npos) << said;
    EXPECT_EQ(said.find("log file"), std::string::npos) << said;
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Folder / "Logs"), {}), 1) << "the run still has its log";
}

TEST_F(HeadlessStart, ALogFileThatCannotBeWrittenIsSaidOnce)
{
    GameLaunch diskFull;
    // At 0 no regular file can grow, but the limit does not apply to pipes, so the message still
    // reaches the test.
    diskFull.largestFile = 0;
    const auto [status, said] = Run(diskFull);
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(CountOf(said, "The log file Logs/"), 1u) << said;
    EXPECT_NE(said.find("cannot be written: File too large"), std::string::npos) << said;
}

} // namespace

#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

// How the game is started: by default from its run folder, on the display of the test. Its player data goes
// under dataHome (XDG_DATA_HOME), so the player's data folder is <dataHome>/quarntessel.
struct GameLaunch
{
    std::string dataHome;
    std::string folder = QT_GAME_RUN_DIRECTORY;
    bool withoutDisplay = false;
    // Files larger than this cannot be written: a disk that is full.
    rlim_t largestFile = RLIM_INFINITY;
    // Standard error goes to a pipe that StandardError reads, rather than to the test's.
    bool captureStandardError = false;
};

// The game executable started as a child process; killed if still running at the end.
class GameProcess
{
public:
    explicit GameProcess(const GameLaunch& launch = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return m_Pid; }

    // The wait status once the process has ended; nothing while it still runs.
    std::optional<int> ExitStatus();
    // Waits for the process to end, at most `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // What the game wrote on standard error so far, when it was captured (a short text: the pipe holds it).
    std::string StandardError();

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
    int m_StandardError = -1;
};

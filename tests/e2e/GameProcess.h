#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

// The game executable started from its run folder as a child process, with the given folder as its
// XDG_DATA_HOME (so the player's data folder is <dataHome>/quarntessel); killed if still running at the end.
class GameProcess
{
public:
    explicit GameProcess(const std::string& dataHome);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return m_Pid; }

    // The wait status once the process has ended; nothing while it still runs.
    std::optional<int> ExitStatus();
    // Waits for the process to end, at most `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
};

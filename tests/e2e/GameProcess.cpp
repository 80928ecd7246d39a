/*
 * Runs the game as a forked child that a test can poll and read. The child sets up its
 * environment, limits and folder before exec, while the parent keeps the pid and the pipe's read
 * end. ExitStatus reaps the child and stores the status, on which WaitForExit and the destructor
 * rely.
 */
#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr auto kPollInterval = std::chrono::milliseconds(50);
} // namespace

GameProcess::GameProcess(const GameLaunch& launch)
{
    int pipeEnds[2] = {-1, -1};
    if (launch.captureStandardError && pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        return;
    }
    m_Pid = fork();
    if (m_Pid == 0)
    {
        if (launch.withoutDisplay)
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
        }
        if (launch.largestFile != RLIM_INFINITY)
        {
            // An ignored signal stays ignored across exec, so a write past the limit fails with
            // EFBIG instead of killing the game.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit size{launch.largestFile, launch.largestFile};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        if (launch.captureStandardError)
        {
            dup2(pipeEnds[1], STDERR_FILENO);
        }
        if (setenv("XDG_DATA_HOME", launch.dataHome.c_str(), 1) == 0 && chdir(launch.folder.c_str()) == 0)
        {
            execl(QT_GAME_EXECUTABLE, QT_GAME_EXECUTABLE, static_cast<char*>(nullptr));
        }
        // Reached only when setenv, chdir or exec fails; _exit skips the exit handlers and
        // buffered output inherited from the test.
        _exit(127);
    }
    if (launch.captureStandardError)
    {
        close(pipeEnds[1]);
        m_StandardError = pipeEnds[0];
        // With the pipe empty, read then fails at once, so StandardError returns even while the
        // game runs.
        fcntl(m_StandardError, F_SETFL, O_NONBLOCK);
    }
}

GameProcess::~GameProcess()
{
    if (m_StandardError >= 0)
    {
        close(m_StandardError);
    }
    if (m_Pid > 0 && !ExitStatus())
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
}

std::optional<int> GameProcess::ExitStatus()
{
    int status = 0;
    // waitpid hands out a child's status once, so later calls must use the stored one.
    if (!m_Status && m_Pid > 0 && waitpid(m_Pid, &status, WNOHANG) == m_Pid)
    {
        m_Status = status;
    }
    return m_Status;
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ExitStatus() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(kPollInterval);
    }
    return ExitStatus();
}

std::string GameProcess::StandardError()
{
    std::string text;
    char piece[4096];
    for (ssize_t got = 0; m_StandardError >= 0 && (got = read(m_StandardError, piece, sizeof piece)) > 0;)
    {
        text.append(piece, static_cast<size_t>(got));
    }
    return text;
}

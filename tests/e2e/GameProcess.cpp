#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr auto kPollInterval = std::chrono::milliseconds(50);
} // namespace

GameProcess::GameProcess(const std::string& dataHome)
{
    m_Pid = fork();
    if (m_Pid == 0)
    {
        if (setenv("XDG_DATA_HOME", dataHome.c_str(), 1) == 0 && chdir(QT_GAME_RUN_DIRECTORY) == 0)
        {
            execl(QT_GAME_EXECUTABLE, QT_GAME_EXECUTABLE, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    if (m_Pid > 0 && !ExitStatus())
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
}

std::optional<int> GameProcess::ExitStatus()
{
    int status = 0;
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

/*
 * Starts Xvfb as a child process, learns its display number through a pipe and exports it as
 * DISPLAY; the destructor ends the child and reaps it.
 */
#include "PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace
{
// A slow machine under load starts the server slowly.
constexpr int kStartTimeoutMs = 20000;
} // namespace

PrivateDisplay::PrivateDisplay()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return;
    }
    m_Pid = fork();
    if (m_Pid == 0)
    {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if the exec failed; _exit skips the exit handlers copied from the test
        // process.
        _exit(127);
    }
    // With this copy open, a server that died would never give the read an end of file.
    close(pipeEnds[1]);
    // The server writes its display number and a newline once it accepts connections.
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (m_Pid > 0 && poll(&wait, 1, kStartTimeoutMs) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
    {
        number.push_back(c);
    }
    close(pipeEnds[0]);
    if (!number.empty())
    {
        // For example, "99" and a newline give ":99".
        m_Name = ":" + number;
        setenv("DISPLAY", m_Name.c_str(), 1);
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

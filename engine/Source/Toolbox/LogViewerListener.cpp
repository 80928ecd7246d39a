/*
 * Offers the log to one viewer over a loopback TCP port, on a thread of its own. Start tries the
 * port at once, and Run repeats the try until a socket listens, then accepts one connection and
 * gives it to the handler. The stop flag, the event and the socket lock let the destructor end the
 * thread during either wait.
 */
#include "Toolbox/LogViewerListener.h"

#include "Stream/QueuedSocketOutputFile.h"
#include "Stream/SocketRawOutputFile.h"
#include "Toolbox/EngineThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Corvath
{

namespace
{
constexpr uint32_t kRetryMs = 500;
// A viewer that falls this far behind is dropped.
constexpr size_t kViewerQueueBytes = 4u << 20;
} // namespace

LogViewerListener::LogViewerListener(uint16_t port, ViewerHandler onViewer)
    : m_RequestedPort(port), m_OnViewer(std::move(onViewer))
{
}

LogViewerListener::~LogViewerListener()
{
    {
        // Wakes an accept that is waiting, or keeps a socket that is being made from being listened on.
        const std::lock_guard lock(m_SocketLock);
        // Set under the lock, so TryListen either sees the flag and closes its socket, or has
        // already stored the socket that is shut down here.
        m_Stopping = true;
        if (m_ListenSocket >= 0)
        {
            shutdown(m_ListenSocket, SHUT_RDWR);
        }
    }
    m_Stop.Set();
    if (m_Thread != nullptr)
    {
        // The thread uses this object's members until it ends, so nothing may be destroyed before
        // then.
        m_Thread->WaitUntilFinished();
        m_Thread->Release();
    }
    CloseListenSocket();
}

bool LogViewerListener::Start()
{
    // Tried on the caller's thread, so that Port() is known when Start returns; a failure is left
    // to the retries in Run.
    TryListen();
    m_Thread = CreateEngineThread(Run, this);
    m_Done = m_Thread == nullptr;
    return m_Thread != nullptr;
}

void LogViewerListener::Run(void* self)
{
    auto* const listener = static_cast<LogViewerListener*>(self);
    bool stopped = false;
    while (listener->m_Port.load() == 0 && !stopped)
    {
        stopped = listener->m_Stop.Wait(kRetryMs) == platform::WaitResult::Signalled;
        if (!stopped)
        {
            listener->TryListen();
        }
    }
    if (!stopped)
    {
        listener->AcceptOneViewer();
    }
    listener->m_Done = true;
}

// Loopback only: the log is for the developer at this machine.
bool LogViewerListener::TryListen()
{
    const int candidate = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (candidate < 0)
    {
        return false;
    }
    const int reuse = 1;
    setsockopt(candidate, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_RequestedPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname overwrites the address with the bound one, so a requested port of 0 becomes the
    // port the system chose.
    if (bind(candidate, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(candidate, 1) != 0 ||
        getsockname(candidate, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(candidate);
        return false;
    }
    {
        const std::lock_guard lock(m_SocketLock);
        if (m_Stopping.load())
        {
            close(candidate);
            return false;
        }
        m_ListenSocket = candidate;
    }
    m_Port = ntohs(address.sin_port);
    return true;
}

void LogViewerListener::AcceptOneViewer()
{
    int viewer = -1;
    do
    {
        // A signal only restarts the wait. The destructor's shutdown makes the call fail with
        // another error, which ends the loop.
        viewer = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    } while (viewer < 0 && errno == EINTR && !m_Stopping.load());
    // Closed before the hand-over, which frees the port for another running copy.
    CloseListenSocket();
    if (viewer < 0)
    {
        return;
    }
    if (m_Stopping.load())
    {
        close(viewer);
        return;
    }
    m_OnViewer(new QueuedSocketOutputFile(new SocketRawOutputFile(viewer), kViewerQueueBytes));
}

void LogViewerListener::CloseListenSocket()
{
    // Called by the thread and again by the destructor; the -1 makes the second call do nothing.
    const std::lock_guard lock(m_SocketLock);
    if (m_ListenSocket >= 0)
    {
        close(m_ListenSocket);
        m_ListenSocket = -1;
    }
}

} // namespace Corvath

#pragma once

#include "platform/kernel/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Corvath
{

class EngineThread;
class IoFile;

// Waits on a loopback port for one live viewer and hands its connection on as an output file that never
// makes the log wait. While another program holds the port, it tries again every half second, so that
// several running copies take turns at it.
class LogViewerListener
{
public:
    using ViewerHandler = std::function<void(IoFile* viewer)>;

    LogViewerListener(uint16_t port, ViewerHandler onViewer);
    // Stops waiting; a viewer already handed on stays with its new owner.
    ~LogViewerListener();
    LogViewerListener(const LogViewerListener&) = delete;
    LogViewerListener& operator=(const LogViewerListener&) = delete;

    // False when the listener's thread cannot start.
    bool Start();
    // The port listened on, known at once when it was free (port 0 takes any free one); 0 until then.
    uint16_t Port() const { return m_Port.load(); }
    // True until a viewer was handed on or the listener gave up; only then may it be destroyed while its
    // owner holds the lock that the hand-over takes.
    bool IsWaiting() const { return !m_Done.load(); }

private:
    static void Run(void* self);
    bool TryListen();
    void AcceptOneViewer();
    void CloseListenSocket();

    const uint16_t m_RequestedPort;
    const ViewerHandler m_OnViewer;
    std::mutex m_SocketLock;
    int m_ListenSocket = -1;
    std::atomic<uint16_t> m_Port{0};
    std::atomic<bool> m_Stopping{false};
    std::atomic<bool> m_Done{false};
    platform::Event m_Stop{platform::EventReset::Manual};
    EngineThread* m_Thread = nullptr;
};

} // namespace Corvath

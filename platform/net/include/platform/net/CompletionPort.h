#pragma once

#include "platform/kernel/Thread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::net
{

// Told by the completion port when its descriptor is ready; runs on the worker thread.
class IReadyHandler
{
public:
    virtual void OnReady(uint32_t epollEvents) = 0;

protected:
    ~IReadyHandler() = default;
};

// A completion port on epoll: one worker thread runs every completion of the sockets watched by it, every
// posted task and every timer, one at a time. Tasks run in the order they were posted; timers when due.
class CompletionPort
{
public:
    using Task = std::function<void()>;

    CompletionPort() = default;
    // Stops the worker (see Stop).
    ~CompletionPort();
    CompletionPort(const CompletionPort&) = delete;
    CompletionPort& operator=(const CompletionPort&) = delete;

    // Makes the epoll set and starts the worker; false when either fails or the port already runs.
    bool Start();
    // Runs every timer at once, then every task, and ends the worker. Tasks posted afterwards run on the
    // caller's thread.
    void Stop();

    // Any thread.
    void Post(Task task);
    void PostAfter(uint32_t milliseconds, Task task);
    bool IsWorkerThread() const;
    uint32_t WorkerThreadId() const { return m_Worker.Id(); }

    // Edge-triggered readiness for reading, writing and the peer's hang-up; any thread.
    bool Watch(int descriptor, IReadyHandler* handler);
    // Worker thread: no event for the descriptor reaches its handler after this.
    void Unwatch(int descriptor);

private:
    struct Timer
    {
        std::chrono::steady_clock::time_point m_Due;
        uint64_t m_Order;
        Task m_Task;
    };

    static bool RunsLater(const Timer& a, const Timer& b);
    void RunWorker();
    void WaitAndHandleEvents();
    int MillisecondsToNextTimer();
    void RunTasks();
    void RunDueTimers(bool all);
    void Wake();

    int m_Epoll = -1;
    int m_Wake = -1;
    Thread m_Worker;
    uint32_t m_WorkerId = 0;

    std::mutex m_Lock;
    std::vector<Task> m_Tasks;
    std::vector<Timer> m_Timers; // a heap on m_Due, then m_Order
    uint64_t m_TimerOrder = 0;
    bool m_Stopping = false;
    bool m_Stopped = false;
};

} // namespace platform::net

#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace platform
{

// The Windows thread priority levels, mapped onto per-thread nice values. Raising a priority above normal
// needs a privilege that games usually lack; the calls then fail and leave the thread as it was.
enum class ThreadPriority
{
    Lowest,
    BelowNormal,
    Normal,
    AboveNormal,
    Highest,
    TimeCritical,
};

// The kernel's id of the calling thread; never 0.
uint32_t CurrentThreadId();

// Best effort: true when the priority was applied.
bool SetCurrentThreadPriority(ThreadPriority priority);

// The CPUs (0 to 63) the process may run on (bit n stands for CPU n), as read at the first call. Threads are
// never pinned: on Linux every thread made later inherits a pin.
uint64_t ProcessAffinityMask();

// A thread that runs one function. Destroying a thread that was neither joined nor detached joins it.
class Thread
{
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when the body is empty, this object already holds a thread or the system cannot start one.
    // Returns once the new thread is running, so that its id is known.
    bool Start(std::function<void()> body);
    // Join and Detach do nothing when no thread is held.
    void Join();
    // Lets the thread run on alone; this object no longer refers to it.
    void Detach();

    bool IsHeld() const { return m_Thread.joinable(); }
    // The held thread's id, 0 when none is held.
    uint32_t Id() const { return m_Id; }

    bool SetPriority(ThreadPriority priority);

private:
    std::thread m_Thread;
    uint32_t m_Id = 0;
};

} // namespace platform

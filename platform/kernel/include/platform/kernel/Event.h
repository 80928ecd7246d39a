#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform
{

// A timeout that never ends.
constexpr uint32_t kInfinite = 0xFFFFFFFF;

enum class EventReset
{
    Auto,   // a Set releases one waiter and the event is unsignalled again
    Manual, // a Set releases every waiter and the event stays signalled until Reset
};

enum class WaitResult
{
    Signalled,
    TimedOut,
};

// A Win32-style event. Not async-signal-safe: signal handlers must not call Set.
class Event
{
public:
    explicit Event(EventReset reset, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    WaitResult Wait(uint32_t timeoutMilliseconds = kInfinite);

private:
    WaitResult WaitAutoReset(std::unique_lock<std::mutex>& lock, uint32_t timeoutMilliseconds);
    WaitResult WaitManualReset(std::unique_lock<std::mutex>& lock, uint32_t timeoutMilliseconds);

    const EventReset m_Reset;
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Signalled;
    // Auto reset: a Set that finds waiters hands one of them a release instead of signalling the event, so
    // that two Sets release two waiters, as on Windows.
    uint32_t m_Waiters = 0;
    uint32_t m_PendingReleases = 0;
    // Manual reset: counts Sets, so that a waiter released by a Set still returns when a Reset follows at
    // once.
    uint64_t m_SetCount = 0;
};

} // namespace platform

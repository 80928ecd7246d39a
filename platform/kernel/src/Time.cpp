#include "platform/kernel/Time.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace platform
{

namespace
{
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

class MonotonicTimeSource final : public TimeSource
{
public:
    int64_t Counter() const override { return PerformanceCounter(); }
    int64_t CounterFrequency() const override { return PerformanceFrequency(); }
    uint32_t Ticks() const override { return TickCount(); }
};
} // namespace

int64_t PerformanceCounter()
{
    return MonotonicNanoseconds();
}

uint64_t CycleCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(MonotonicNanoseconds());
#endif
}

int64_t PerformanceFrequency()
{
    return kNanosecondsPerSecond;
}

uint32_t TickCount()
{
    // Wraps after 49.7 days, as callers of a 32-bit tick count expect.
    return static_cast<uint32_t>(MonotonicNanoseconds() / 1'000'000);
}

void Sleep(uint32_t milliseconds)
{
    if (milliseconds == 0)
    {
        // As on Windows: give up the rest of the time slice.
        sched_yield();
        return;
    }
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000;
    if (deadline.tv_nsec >= kNanosecondsPerSecond)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= kNanosecondsPerSecond;
    }
    // An absolute deadline keeps a sleep that signals interrupt from growing with each restart.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR)
    {
    }
}

const TimeSource& SystemTimeSource()
{
    static const MonotonicTimeSource source;
    return source;
}

} // namespace platform

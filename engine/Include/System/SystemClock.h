#pragma once

#include "platform/kernel/Time.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Corvath
{

// A timed event on the system clock. Owners delete their events; the clock only counts references.
class CoreTimeEvent
{
public:
    virtual ~CoreTimeEvent();

    // Runs the event. A repeating event that returns 1 is not queued again.
    virtual int32_t Fire(uint32_t reserved, int32_t argument) = 0;
    virtual void AddRef();
    virtual void Release();

    int32_t GetRefCount() const { return m_RefCount.load(); }

private:
    std::atomic<int32_t> m_RefCount{0};
};

// The real-time clock: the performance counter, cross-checked against the tick count and corrected in
// small steps when they drift apart. Runs due timed events on the thread that calls Update.
class SystemClock
{
public:
    explicit SystemClock(const platform::TimeSource& source = platform::SystemTimeSource());
    ~SystemClock() = default;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    void Update();

    // time > 0: an absolute due time on the elapsed scale; time < 0: a delay of |time|, also the period;
    // time == 0: due at the next update.
    void AddTimeEvent(CoreTimeEvent* event, bool repeat, int32_t argument, double time);
    void RemoveTimeEvent(CoreTimeEvent* event, int32_t argument);
    void SetTime(int64_t microseconds);
    // m_Time as of the last Update or SetTime, for threads other than the one that updates the clock.
    double SharedTime() const { return m_SharedTime.load(std::memory_order_relaxed); }

    double m_FrameDelta = 0.0; // seconds of the last frame, after correction, scale and fixed step
    double m_Time = 0.0;       // elapsed plus the applied correction
    double m_Elapsed = 0.0;    // raw counter time since construction
    double m_TimeScale = 1.0;
    double m_FixedFrameDelta = 0.0; // 0: none
    double m_NetworkOffset = 0.0;   // seconds: the changes of a client's round-trip estimate to its host

private:
    struct QueueEntry
    {
        CoreTimeEvent* event;
        uint32_t reserved;
        int32_t argument;
        double dueTime;
        bool repeat;
        double period;
        uint64_t sequence; // orders equal due times first-come, and marks entries added during a run
    };

    void SetTimeFromCorrection();
    void CrossCheck(double counterMilliseconds, uint32_t ticks);
    double TakeCorrectionStep(double frameSeconds);
    void RunDueEvents();
    void Enqueue(QueueEntry entry);
    QueueEntry PopEarliest();
    static bool IsLater(const QueueEntry& a, const QueueEntry& b);

    const platform::TimeSource& m_Source;
    double m_CounterFrequency;
    double m_SecondsPerTick;
    int64_t m_LastCounter;
    int64_t m_StartCounter;
    int32_t m_TickOffset = 0;
    uint32_t m_StartTicks;
    int32_t m_HoldOff = 0;
    double m_AppliedCorrection = 0.0;
    double m_PendingCorrection = 0.0;
    std::vector<QueueEntry> m_Queue; // a binary heap, earliest due time on top
    uint64_t m_NextSequence = 0;
    std::atomic<double> m_SharedTime{0.0};
};

} // namespace Corvath

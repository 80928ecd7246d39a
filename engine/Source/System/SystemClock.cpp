/*
 * Derives the frame delta, elapsed time and corrected time from a high-resolution counter, and
 * fires timed events. Each Update compares the counter with the coarser tick count, turns a large
 * disagreement into a pending correction, and feeds that into the time in small steps. Events are
 * due on the uncorrected elapsed time, so neither corrections nor SetTime move them. They wait in
 * a heap with the earliest at the front.
 */
#include "System/SystemClock.h"

#include "Toolbox/Log.h"
#include "Toolbox/Panic.h"

#include <algorithm>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA11, "Source/System/SystemClock"};

// The counter may run up to 60 ms ahead of the tick count, or 50 ms behind, before it is corrected.
constexpr double kAheadLimitMs = 60.0;
constexpr double kBehindLimitMs = -50.0;
// After a correction the next five updates skip the comparison; the sixth compares again.
constexpr int32_t kUpdatesBetweenChecks = 5;
constexpr int32_t kTickOffsetStepMs = 20;
constexpr double kCorrectionPerCheck = 0.02;
constexpr double kCorrectionPerFrame = 0.01;
} // namespace

CoreTimeEvent::~CoreTimeEvent()
{
    if (m_RefCount.load() != 0)
    {
        Panic(174, "Include/System/SystemClock", "m_RefCount == 0",
              "time event destroyed while still queued");
    }
}

void CoreTimeEvent::AddRef()
{
    m_RefCount.fetch_add(1);
}

void CoreTimeEvent::Release()
{
    // Reaching zero frees nothing. The count only lets the destructor detect an event that a queue
    // entry still points to.
    m_RefCount.fetch_sub(1);
}

SystemClock::SystemClock(const platform::TimeSource& source)
    : m_Source(source), m_CounterFrequency(static_cast<double>(source.CounterFrequency())),
      m_SecondsPerTick(1.0 / m_CounterFrequency), m_LastCounter(source.Counter()),
      m_StartCounter(m_LastCounter), m_StartTicks(source.Ticks())
{
}

void SystemClock::Update()
{
    const int64_t now = m_Source.Counter();
    const uint32_t ticks = m_Source.Ticks();
    if (now < m_LastCounter)
    {
        // A counter that stepped back leaves all times as they were, and no events run in this
        // update.
        return;
    }

    // Divided, not multiplied by the tick length, so that whole milliseconds compare exactly with the window.
    const double counterMs = static_cast<double>(now - m_StartCounter) * 1000.0 / m_CounterFrequency;
    const double frameSeconds = static_cast<double>(now - m_LastCounter) * m_SecondsPerTick;
    m_LastCounter = now;

    CrossCheck(counterMs, ticks);
    const double step = TakeCorrectionStep(frameSeconds);
    m_AppliedCorrection += step;

    // A fixed delta, when not zero, replaces the scale and the correction too. Neither it nor the
    // scale touches the elapsed time or m_Time.
    m_FrameDelta = m_FixedFrameDelta != 0.0 ? m_FixedFrameDelta : (step + frameSeconds) * m_TimeScale;
    m_Elapsed = static_cast<double>(now - m_StartCounter) * m_SecondsPerTick;
    SetTimeFromCorrection();

    // Last, so that handlers reading the clock see this update's times.
    RunDueEvents();
}

void SystemClock::SetTimeFromCorrection()
{
    m_Time = m_Elapsed + m_AppliedCorrection;
    m_SharedTime.store(m_Time, std::memory_order_relaxed);
}

void SystemClock::CrossCheck(double counterMs, uint32_t ticks)
{
    if (m_HoldOff > 0)
    {
        --m_HoldOff;
        return;
    }
    // Unsigned arithmetic keeps the tick-based time right across the tick count's wrap.
    const uint32_t tickMs = ticks + static_cast<uint32_t>(m_TickOffset) - m_StartTicks;
    const double delta = counterMs - static_cast<double>(tickMs);
    if (delta >= kBehindLimitMs && delta <= kAheadLimitMs)
    {
        return;
    }
    const bool counterAhead = delta > 0.0;
    m_HoldOff = kUpdatesBetweenChecks;
    // Moves the tick side by the same 20 ms that the correction will take from the time, so one
    // disagreement is not corrected twice. With the counter 70 ms ahead, the offset grows by 20,
    // the next comparison sees about 50 and finds it within the limits.
    m_TickOffset += counterAhead ? kTickOffsetStepMs : -kTickOffsetStepMs;
    m_PendingCorrection += counterAhead ? -kCorrectionPerCheck : kCorrectionPerCheck;
    Log2Write(LOG_WARN, kLog.MessageId(132), kLog.Path(), "Elapsed time does not match! (delta is %.01f ms)",
              delta);
}

double SystemClock::TakeCorrectionStep(double frameSeconds)
{
    double step = 0.0;
    if (m_PendingCorrection > kCorrectionPerFrame)
    {
        step = kCorrectionPerFrame;
    }
    else if (m_PendingCorrection < 0.0)
    {
        // Never more backwards than the frame is long, so the frame delta cannot go negative.
        step = -std::min({frameSeconds, kCorrectionPerFrame, -m_PendingCorrection});
    }
    else
    {
        // Between 0 and 10 ms is left, so it is taken whole. A pending 0.02 thus goes as 0.01 in
        // one update and 0.01 in the next.
        step = m_PendingCorrection;
    }
    m_PendingCorrection -= step;
    return step;
}

void SystemClock::AddTimeEvent(CoreTimeEvent* event, bool repeat, int32_t argument, double time)
{
    // A positive time is a point on the elapsed scale, a negative one a delay, and zero means due
    // at once. At 10 s elapsed, 12 gives due 12 and period 2, while -3 gives due 13 and period 3.
    // Zero leaves the period at 0, so such an event fires once even when repeat is set.
    double dueTime = m_Elapsed;
    double period = 0.0;
    if (time > 0.0)
    {
        dueTime = time;
        period = time - m_Elapsed;
    }
    else if (time < 0.0)
    {
        dueTime = m_Elapsed - time;
        period = -time;
    }
    // The queue entry holds this reference until it is removed or has fired for the last time.
    event->AddRef();
    Enqueue(QueueEntry{event, 0, argument, dueTime, repeat, period, 0});
}

void SystemClock::RemoveTimeEvent(CoreTimeEvent* event, int32_t argument)
{
    const auto removed = std::remove_if(m_Queue.begin(), m_Queue.end(),
                                        [&](const QueueEntry& entry)
                                        {
                                            const bool matches = entry.event == event &&
                                                                 entry.argument == argument &&
                                                                 entry.reserved == 0;
                                            if (matches)
                                            {
                                                entry.event->Release();
                                            }
                                            return matches;
                                        });
    m_Queue.erase(removed, m_Queue.end());
    // Erasing from the middle breaks the heap order that PopEarliest relies on.
    std::make_heap(m_Queue.begin(), m_Queue.end(), IsLater);
}

void SystemClock::SetTime(int64_t microseconds)
{
    // The jump goes into the correction alone: at 5 s elapsed, setting 7,000,000 microseconds
    // gives a correction of 2 s.
    m_AppliedCorrection = static_cast<double>(microseconds) * 0.000001 - m_Elapsed;
    m_PendingCorrection = 0.0;
    SetTimeFromCorrection();
}

void SystemClock::RunDueEvents()
{
    // Entries queued while this run fires (including repeats) wait for the next update, so that no
    // entry fires twice in one update and a zero period cannot spin here.
    const uint64_t firstLateSequence = m_NextSequence;
    std::vector<QueueEntry> late;
    while (!m_Queue.empty() && m_Queue.front().dueTime <= m_Elapsed)
    {
        QueueEntry entry = PopEarliest();
        if (entry.sequence >= firstLateSequence)
        {
            // Kept out of the heap until the loop ends; put back now, it would come to the front
            // again and the loop would never finish.
            late.push_back(entry);
            continue;
        }
        const int32_t result = entry.event->Fire(entry.reserved, entry.argument);
        // A handler ends its own repetition by returning 1.
        if (result != 1 && entry.repeat && entry.period > 0.0)
        {
            // Counted from now, not from the old due time, so missed periods are not made up: due
            // at 10 with period 1 but run at 12.5, it is next due at 13.5.
            entry.dueTime = m_Elapsed + entry.period;
            Enqueue(entry);
        }
        else
        {
            entry.event->Release();
        }
    }
    for (const QueueEntry& entry : late)
    {
        Enqueue(entry);
    }
}

bool SystemClock::IsLater(const QueueEntry& a, const QueueEntry& b)
{
    // The standard heap keeps its greatest element in front, so ordering by "later" puts the
    // earliest there. Equal due times fire in the order they were queued.
    return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.sequence > b.sequence;
}

void SystemClock::Enqueue(QueueEntry entry)
{
    entry.sequence = m_NextSequence++;
    m_Queue.push_back(entry);
    std::push_heap(m_Queue.begin(), m_Queue.end(), IsLater);
}

SystemClock::QueueEntry SystemClock::PopEarliest()
{
    std::pop_heap(m_Queue.begin(), m_Queue.end(), IsLater);
    const QueueEntry entry = m_Queue.back();
    m_Queue.pop_back();
    return entry;
}

} // namespace Corvath

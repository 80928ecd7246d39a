/*
 * Stands in for the system clock, so that tests decide what time it is and when timed events fire.
 * The current time is a base value, plus the real time elapsed since construction when the clock
 * is running. Scheduled events wait in a list until the test calls RunDue, which takes out those
 * that are due and fires them on the calling thread. Nothing here locks.
 */
#pragma once

#include "Network/NetClockSource.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Corvath::test
{

// The system clock as the network clock sees it: a time the test sets and moves, or (running) the real
// time from a starting point; timed events fire when the test runs them.
class FakeNetClock final : public NetClockSource
{
public:
    explicit FakeNetClock(int64_t microseconds, bool running = false)
        : m_Base(microseconds), m_Running(running)
    {
    }

    int64_t NowMicroseconds() const override
    {
        if (!m_Running)
        {
            return m_Base;
        }
        const auto elapsed = std::chrono::steady_clock::now() - m_Start;
        return m_Base + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }
    // Shifts the base by the difference, which works in both modes. With base 100 and 30 elapsed
    // the clock reads 130; setting 500 moves the base to 470, so it reads 500 and runs on from
    // there.
    void SetMicroseconds(int64_t microseconds) override { m_Base += microseconds - NowMicroseconds(); }
    void AddNetworkOffset(double seconds) override { m_Offset += seconds; }
    // Only the address is kept, so the event has to stay alive until it fires or is cancelled.
    // Scheduling it twice gives two entries, and Cancel removes both.
    void ScheduleAt(CoreTimeEvent& event, double seconds) override { m_Events.emplace_back(&event, seconds); }
    void Cancel(CoreTimeEvent& event) override
    {
        std::erase_if(m_Events, [&](const auto& entry) { return entry.first == &event; });
    }

    void Advance(int64_t microseconds) { m_Base += microseconds; }
    // Fires every event due by now; how many fired.
    int RunDue()
    {
        const double now = static_cast<double>(NowMicroseconds()) * 1e-6;
        std::vector<CoreTimeEvent*> due;
        std::erase_if(m_Events,
                      [&](const auto& entry)
                      {
                          const bool isDue = entry.second <= now;
                          if (isDue)
                          {
                              due.push_back(entry.first);
                          }
                          return isDue;
                      });
        // Firing waits until the due entries are out of the list, because an event may schedule or
        // cancel while it fires, and that would change the list during the erase. An event
        // scheduled here waits for the next RunDue.
        for (CoreTimeEvent* const event : due)
        {
            event->Fire(0, 0);
        }
        return static_cast<int>(due.size());
    }
    // Gives the earliest due time, in seconds, or nothing when no event is scheduled. The list is
    // in order of scheduling, so it has to be searched.
    std::optional<double> DueTime() const
    {
        if (m_Events.empty())
        {
            return std::nullopt;
        }
        return std::min_element(m_Events.begin(), m_Events.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->second;
    }
    size_t ScheduledCount() const { return m_Events.size(); }
    double Offset() const { return m_Offset; }

private:
    int64_t m_Base;
    const bool m_Running;
    const std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    double m_Offset = 0.0;
    std::vector<std::pair<CoreTimeEvent*, double>> m_Events;
};

} // namespace Corvath::test

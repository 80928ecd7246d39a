#pragma once

#include "System/SystemClock.h"

#include <cstdint>

namespace Corvath
{

// What the network clock uses of the system clock: its time, its network offset and one-shot timed events.
class NetClockSource
{
public:
    virtual ~NetClockSource() = default;

    virtual int64_t NowMicroseconds() const = 0;
    virtual void SetMicroseconds(int64_t microseconds) = 0;
    virtual void AddNetworkOffset(double seconds) = 0;
    // The event fires once, on the thread that updates the clock, at the clock time `seconds` or at the
    // next update when that has passed.
    virtual void ScheduleAt(CoreTimeEvent& event, double seconds) = 0;
    virtual void Cancel(CoreTimeEvent& event) = 0;
};

// The system clock as the network clock's source.
class SystemNetClockSource final : public NetClockSource
{
public:
    explicit SystemNetClockSource(SystemClock& clock) : m_Clock(clock) {}

    int64_t NowMicroseconds() const override;
    void SetMicroseconds(int64_t microseconds) override { m_Clock.SetTime(microseconds); }
    void AddNetworkOffset(double seconds) override { m_Clock.m_NetworkOffset += seconds; }
    void ScheduleAt(CoreTimeEvent& event, double seconds) override;
    void Cancel(CoreTimeEvent& event) override { m_Clock.RemoveTimeEvent(&event, 0); }

private:
    SystemClock& m_Clock;
};

} // namespace Corvath

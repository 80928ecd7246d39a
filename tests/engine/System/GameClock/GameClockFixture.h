#pragma once

#include "System/GameClock.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace GameClockTesting
{

// A counter in microseconds with the tick count derived from it, so the system clock never sees drift.
class SteadyTimeSource final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return m_Microseconds; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return static_cast<uint32_t>(m_Microseconds / 1000); }

    void Advance(double seconds) { m_Microseconds += std::llround(seconds * 1'000'000.0); }

private:
    int64_t m_Microseconds = 0;
};

// A game clock on a system clock that the test moves.
class GameClockFixture : public ::testing::Test
{
protected:
    // Real time passes and the system clock sees it; the game clock has not consumed it yet.
    void PassRealTime(double seconds)
    {
        source.Advance(seconds);
        systemClock.Update();
    }

    // One frame of a main loop that updates the game clock once per frame.
    double RunFrame(double seconds)
    {
        PassRealTime(seconds);
        return clock.Update();
    }

    SteadyTimeSource source;
    Corvath::SystemClock systemClock{source};
    Corvath::CGameClock clock{systemClock};
};

struct STimerEvent
{
    const Corvath::CGameTimer* timer;
    uint32_t subCode;

    bool operator==(const STimerEvent&) const = default;
};

using TimerEventLog = std::vector<STimerEvent>;

// A timer handler whose user pointer is a TimerEventLog.
inline bool RecordTimerEvent(Corvath::CGameTimer* timer, Corvath::SEvent event, void* user)
{
    EXPECT_EQ(event.m_Type, Corvath::kTimerEventType);
    static_cast<TimerEventLog*>(user)->push_back(STimerEvent{timer, event.m_SubCode});
    return false;
}

// Records both of the timer's events into the log.
inline void RecordEventsOf(Corvath::CGameTimer* timer, TimerEventLog& log)
{
    timer->AddHandler(Corvath::TIMER_EVENT_EXPIRED, RecordTimerEvent, &log);
    timer->AddHandler(Corvath::TIMER_EVENT_CLEARED, RecordTimerEvent, &log);
}

} // namespace GameClockTesting

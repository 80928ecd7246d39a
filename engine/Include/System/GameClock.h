#pragma once

#include "System/GameTimer.h"
#include "System/SystemClock.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

// The game time of one mission or campaign, on top of the system clock. It stands still until Sync, can
// start from a host's timestamp so that every machine of a network game shares one game time, counts frames
// per second and owns the game's timers. Main thread only.
class CGameClock
{
public:
    explicit CGameClock(const SystemClock& systemClock);
    virtual ~CGameClock() = default;
    CGameClock(const CGameClock&) = delete;
    CGameClock& operator=(const CGameClock&) = delete;

    // Starts the game time at 0, or, with a timestamp other than 0, at the time passed since that moment of
    // the system clock's time (microseconds), as a host announces it; never below 0.
    void Sync(uint64_t timestamp);
    // Advances by the system clock's frame delta and returns it.
    double Update();
    // Advances by the real time not yet consumed, at most 1/30 s, and returns what is still owed after it.
    double UpdateFixedStep();

    // A new stopped timer, owned by this clock.
    CGameTimer* CreateTimer();
    // Ignores null and timers of other clocks.
    void DestroyTimer(CGameTimer* timer);

    double GetGameTime() const { return m_GameTime; }
    // The length of the last update or step.
    double GetFrameDelta() const { return m_FrameDelta; }
    double GetFramesPerSecond() const { return m_FramesPerSecond; }
    // Raw system time (elapsed scale) that no update or step has consumed yet.
    double GetUnconsumedTime() const { return m_SystemClock.m_Elapsed - m_LastElapsed; }
    bool IsRunning() const { return m_Running; }
    // Stops or resumes the game time; updates still consume real time and count frames.
    void SetRunning(bool running) { m_Running = running; }

private:
    friend class CGameTimer;

    struct SDueRecord
    {
        CGameTimer* m_Timer;
        double m_DueTime;
    };

    void CountFrame(double frameDelta);
    void Advance();
    void ExpireDueTimers();
    void Schedule(CGameTimer* timer);
    void Unschedule(const CGameTimer* timer);

    const SystemClock& m_SystemClock;
    double m_LastElapsed = 0.0; // the system clock's elapsed time consumed so far
    int32_t m_FrameCount = 0;
    double m_FrameDelta = 0.0;
    bool m_Running = false;
    double m_GameTime = 0.0;
    double m_FrameCountWindow = 0.0; // seconds the frame count covers
    double m_FramesPerSecond = 0.0;
    GameTimerList m_Timers;
    std::vector<SDueRecord> m_DueList; // latest due time first, so that the earliest is popped from the back
};

} // namespace Corvath

#pragma once

#include "System/EventGenerator.h"
#include "System/FourCC.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace Corvath
{

class CGameClock;
class CGameTimer;

constexpr uint32_t kTimerEventType = MakeFourCC('t', 'i', 'm', 'r');

enum ETimerEventSubCode : uint32_t
{
    TIMER_EVENT_EXPIRED = 0, // raised once when the timer runs out
    TIMER_EVENT_CLEARED = 1, // the run-out state was cleared: restarted, stopped or ClearExpired
};

// Returns true when it consumed the event, which then reaches no older handler.
using TimerHandler = bool (*)(CGameTimer* timer, SEvent event, void* user);

// The timers a game clock owns, in the order they were created.
using GameTimerList = std::list<std::unique_ptr<CGameTimer>>;

// A countdown on its clock's game time that raises 'timr' events. It is stopped after creation, running after
// Start, expired (not running, expiry pending) when it ran out, and paused (not running, due time kept) after
// Pause. Made and owned by a CGameClock.
class CGameTimer : public CEventGenerator<TimerHandler>
{
public:
    virtual ~CGameTimer() = default;
    CGameTimer(const CGameTimer&) = delete;
    CGameTimer& operator=(const CGameTimer&) = delete;

    // Stops the timer first.
    void SetDuration(double seconds);
    // A running timer is left alone; otherwise it runs out after its full duration from now.
    void Start();
    void Stop();
    // The due time stays, so a paused timer's remaining time keeps falling; Start begins a full duration
    // again.
    void Pause();
    // Raises TIMER_EVENT_CLEARED whether or not the timer had expired.
    void ClearExpired();
    // Due time minus game time, never below 0.
    double GetRemaining() const;
    // Unschedules the timer, takes it out of its clock and deletes it.
    void Destroy();

    void AddHandler(uint32_t subCode, TimerHandler handler, void* user);
    void RemoveHandler(uint32_t subCode, TimerHandler handler);

    bool IsRunning() const { return m_Running; }
    bool IsExpired() const { return m_ExpiryPending; }
    double GetDuration() const { return m_Duration; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    friend class CGameClock;

    explicit CGameTimer(CGameClock& clock);

    // Called by the clock once the game time has passed the due time; the timer is already unscheduled.
    void Expire();
    void ClearPendingExpiry();
    void FireEvent(uint32_t subCode);

    CGameClock& m_Clock;
    bool m_Running = false;
    bool m_ExpiryPending = false;
    double m_Duration = 0.0;
    double m_DueTime = 0.0; // game time
    std::string m_Name;
    GameTimerList::iterator m_ListPosition; // set by the clock, for removal
};

} // namespace Corvath

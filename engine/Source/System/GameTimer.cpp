/*
 * Runs a one-shot countdown on the game clock's time. Start puts the timer on the clock's due
 * list, and the clock takes it off again before calling Expire, which raises the expired event.
 * The expiry then stays pending until ClearExpired, or the next Start, Stop or SetDuration, raises
 * the cleared event.
 */
#include "System/GameTimer.h"

#include "System/GameClock.h"

#include <algorithm>

namespace Corvath
{

CGameTimer::CGameTimer(CGameClock& clock) : m_Clock(clock)
{
}

void CGameTimer::SetDuration(double seconds)
{
    Stop();
    m_Duration = seconds;
}

void CGameTimer::Start()
{
    // A running timer has no expiry to clear. Checked after the clearing, whose handlers may start the timer.
    ClearPendingExpiry();
    if (m_Running)
    {
        return;
    }
    m_Running = true;
    m_DueTime = m_Clock.GetGameTime() + m_Duration;
    m_Clock.Schedule(this);
}

void CGameTimer::Stop()
{
    ClearPendingExpiry();
    if (!m_Running)
    {
        return;
    }
    m_Clock.Unschedule(this);
    m_DueTime = 0.0;
    m_Running = false;
}

void CGameTimer::Pause()
{
    if (!m_Running)
    {
        return;
    }
    // Unlike Stop, this keeps the due time and leaves a pending expiry alone.
    m_Clock.Unschedule(this);
    m_Running = false;
}

void CGameTimer::ClearExpired()
{
    // Reset before the event, so that a handler calling Start or Stop does not clear the same
    // expiry again.
    m_ExpiryPending = false;
    FireEvent(TIMER_EVENT_CLEARED);
}

double CGameTimer::GetRemaining() const
{
    return std::max(0.0, m_DueTime - m_Clock.GetGameTime());
}

void CGameTimer::Destroy()
{
    m_Clock.DestroyTimer(this);
}

void CGameTimer::AddHandler(uint32_t subCode, TimerHandler handler, void* user)
{
    CEventGenerator::AddHandler(kTimerEventType, subCode, handler, user);
}

void CGameTimer::RemoveHandler(uint32_t subCode, TimerHandler handler)
{
    CEventGenerator::RemoveHandler(kTimerEventType, subCode, handler);
}

void CGameTimer::Expire()
{
    m_Running = false;
    m_ExpiryPending = true;
    // Last: a handler may restart or destroy the timer.
    FireEvent(TIMER_EVENT_EXPIRED);
}

void CGameTimer::ClearPendingExpiry()
{
    if (m_ExpiryPending)
    {
        ClearExpired();
    }
}

void CGameTimer::FireEvent(uint32_t subCode)
{
    RaiseEvent(this, SEvent{kTimerEventType, subCode});
}

} // namespace Corvath

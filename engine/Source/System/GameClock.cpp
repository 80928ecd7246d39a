#include "System/GameClock.h"

#include "Toolbox/Log.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA0B, "Source/System/GameClock"};

// Missions catch up on real time in steps of at most this length.
constexpr double kFixedStep = 1.0 / 30.0;
constexpr double kMicrosecondsPerSecond = 1'000'000.0;
constexpr double kSecondsPerMicrosecond = 0.000001;
} // namespace

CGameClock::CGameClock(const SystemClock& systemClock) : m_SystemClock(systemClock)
{
}

void CGameClock::Sync(uint64_t timestamp)
{
    Log2Write(LOG_INFO, kLog.MessageId(185), kLog.Path(), "Synced %f", m_SystemClock.m_Time);
    m_GameTime = 0.0;
    m_Running = true;
    if (timestamp == 0)
    {
        Log2Write(LOG_INFO, kLog.MessageId(198), kLog.Path(), "Initial clock TS=0");
        return;
    }
    const int64_t now = static_cast<int64_t>(m_SystemClock.m_Time * kMicrosecondsPerSecond);
    const double sinceTimestamp =
        static_cast<double>(now - static_cast<int64_t>(timestamp)) * kSecondsPerMicrosecond;
    m_GameTime = std::max(0.0, sinceTimestamp);
    // The line carries only the low 32 bits of the local time.
    Log2Write(LOG_INFO, kLog.MessageId(196), kLog.Path(), "Initial clock: time=%f, timestamp=%d", m_GameTime,
              static_cast<int>(static_cast<uint32_t>(now)));
}

double CGameClock::Update()
{
    m_FrameDelta = m_SystemClock.m_FrameDelta;
    m_LastElapsed = m_SystemClock.m_Elapsed;
    CountFrame(m_FrameDelta);
    Advance();
    return m_FrameDelta;
}

double CGameClock::UpdateFixedStep()
{
    // Raw counter time: the system clock's scale and correction do not reach the fixed step.
    const double owed = GetUnconsumedTime();
    double stillOwed = 0.0;
    if (owed > kFixedStep)
    {
        m_FrameDelta = kFixedStep;
        m_LastElapsed += kFixedStep;
        stillOwed = GetUnconsumedTime();
    }
    else
    {
        // Only the step that catches up counts as a frame.
        m_FrameDelta = owed;
        m_LastElapsed = m_SystemClock.m_Elapsed;
        CountFrame(m_SystemClock.m_FrameDelta);
    }
    Advance();
    return stillOwed;
}

CGameTimer* CGameClock::CreateTimer()
{
    m_Timers.push_back(std::unique_ptr<CGameTimer>(new CGameTimer(*this)));
    CGameTimer* const timer = m_Timers.back().get();
    timer->m_ListPosition = std::prev(m_Timers.end());
    return timer;
}

void CGameClock::DestroyTimer(CGameTimer* timer)
{
    if (timer == nullptr || &timer->m_Clock != this)
    {
        return;
    }
    Unschedule(timer);
    m_Timers.erase(timer->m_ListPosition);
}

void CGameClock::CountFrame(double frameDelta)
{
    ++m_FrameCount;
    m_FrameCountWindow += frameDelta;
    if (m_FrameCountWindow >= 1.0)
    {
        m_FramesPerSecond = m_FrameCount / m_FrameCountWindow;
        m_FrameCount = 0;
        m_FrameCountWindow = 0.0;
    }
}

void CGameClock::Advance()
{
    if (m_Running)
    {
        m_GameTime += m_FrameDelta;
    }
    ExpireDueTimers();
}

void CGameClock::ExpireDueTimers()
{
    // A handler may start, stop or destroy timers, so the list is looked at afresh for each one.
    while (!m_DueList.empty() && m_GameTime > m_DueList.back().m_DueTime)
    {
        CGameTimer* const timer = m_DueList.back().m_Timer;
        m_DueList.pop_back();
        timer->Expire();
    }
}

void CGameClock::Schedule(CGameTimer* timer)
{
    // Before the first earlier record: among equal due times the timer scheduled last expires first.
    const double due = timer->m_DueTime;
    const auto earlier = std::find_if(m_DueList.begin(), m_DueList.end(),
                                      [due](const SDueRecord& record) { return record.m_DueTime < due; });
    m_DueList.insert(earlier, SDueRecord{timer, due});
}

void CGameClock::Unschedule(const CGameTimer* timer)
{
    const auto found = std::find_if(m_DueList.begin(), m_DueList.end(),
                                    [timer](const SDueRecord& record) { return record.m_Timer == timer; });
    if (found != m_DueList.end())
    {
        m_DueList.erase(found);
    }
}

} // namespace Corvath

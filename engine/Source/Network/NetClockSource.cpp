#include "Network/NetClockSource.h"

#include <cmath>

namespace Corvath
{

int64_t SystemNetClockSource::NowMicroseconds() const
{
    return static_cast<int64_t>(std::llround(m_Clock.m_Time * 1e6));
}

void SystemNetClockSource::ScheduleAt(CoreTimeEvent& event, double seconds)
{
    // A delay from now: the clock's own due times are on its raw scale, which a set time leaves behind.
    const double delay = seconds - m_Clock.m_Time;
    m_Clock.AddTimeEvent(&event, false, 0, delay > 0.0 ? -delay : 0.0);
}

} // namespace Corvath

/*
 * Repeats a LAN query for as long as searching is on, using a one-shot clock event that each fire
 * sets up again. m_Searching says whether queries are wanted and m_Scheduled whether an event is
 * pending; they are separate because an event can outlast the search.
 */
#include "Network/VandekLanBroadcaster.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x3B1, "Source/Network/VandekLanBroadcaster"};
} // namespace

VandekLanBroadcaster::VandekLanBroadcaster(Corvath::SystemClock& clock, std::function<void()> sendQuery,
                                           std::function<void(double)> age)
    : m_Clock(clock), m_SendQuery(std::move(sendQuery)), m_Age(std::move(age))
{
}

VandekLanBroadcaster::~VandekLanBroadcaster()
{
    m_Clock.RemoveTimeEvent(this, 0);
}

void VandekLanBroadcaster::SetSearching(const bool searching)
{
    // Only the change from off to on sends a query. Turned off and on again within the interval,
    // it queries at once but keeps the pending event.
    const bool started = searching && !m_Searching;
    m_Searching = searching;
    if (started)
    {
        m_SendQuery();
        Schedule();
    }
}

void VandekLanBroadcaster::Schedule()
{
    if (m_Scheduled)
    {
        return;
    }
    m_Scheduled = true;
    m_Clock.AddTimeEvent(this, false, 0, -kQuerySeconds);
}

int32_t VandekLanBroadcaster::Fire(const uint32_t reserved, int32_t)
{
    // Cleared first, since Schedule below does nothing while the flag is set and the chain would
    // end here.
    m_Scheduled = false;
    if (reserved != 0)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "LAN query event cancelled: searching stops");
        m_Searching = false;
        return 1;
    }
    if (m_Searching)
    {
        m_SendQuery();
        Schedule();
    }
    m_Age(m_Clock.m_Time);
    return 1;
}

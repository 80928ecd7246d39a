#include "Network/NetUpdateTick.h"

bool CNetUpdateTick::Advance(const uint64_t now)
{
    if (now + kTickMicroseconds < m_Next)
    {
        // The clock went back by more than a tick.
        m_Next = now - now % kTickMicroseconds + kTickMicroseconds;
        return true;
    }
    if (now < m_Next)
    {
        return false;
    }
    m_Next += kTickMicroseconds;
    if (m_Next <= now)
    {
        // More than a whole tick behind: the clock went forward, or this is the first tick.
        m_Next = now - now % kTickMicroseconds + kTickMicroseconds;
    }
    return true;
}

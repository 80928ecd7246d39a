/*
 * Blocks threads until another thread signals, with one mutex guarding all state and one condition
 * variable for both reset modes. Set either records a signal for a later Wait or lets blocked
 * waiters go; Wait takes the lock and hands it to the routine for its mode. Blocked waiters test
 * counters, not the signalled flag.
 */
#include "platform/kernel/Event.h"

#include <chrono>

namespace platform
{

namespace
{
// Waits until the predicate holds or the timeout passes; true when it holds.
template <typename Predicate>
bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
               uint32_t timeoutMilliseconds, Predicate predicate)
{
    // Taken as a number, kInfinite would end the wait after about 49.7 days.
    if (timeoutMilliseconds == kInfinite)
    {
        condition.wait(lock, predicate);
        return true;
    }
    // A fixed deadline keeps spurious wakeups from lengthening the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    return condition.wait_until(lock, deadline, predicate);
}
} // namespace

Event::Event(EventReset reset, bool initiallySet) : m_Reset(reset), m_Signalled(initiallySet)
{
}

void Event::Set()
{
    const std::lock_guard lock(m_Mutex);
    if (m_Reset == EventReset::Auto)
    {
        // With two waiters, two Sets raise the pending count to 2; a third finds 2 < 2 false and
        // signals the event for a later Wait.
        if (m_PendingReleases < m_Waiters)
        {
            ++m_PendingReleases;
            m_Condition.notify_one();
        }
        else
        {
            m_Signalled = true;
        }
        return;
    }
    if (!m_Signalled)
    {
        m_Signalled = true;
        ++m_SetCount;
        m_Condition.notify_all();
    }
}

void Event::Reset()
{
    const std::lock_guard lock(m_Mutex);
    m_Signalled = false;
}

WaitResult Event::Wait(uint32_t timeoutMilliseconds)
{
    std::unique_lock lock(m_Mutex);
    return m_Reset == EventReset::Auto ? WaitAutoReset(lock, timeoutMilliseconds)
                                       : WaitManualReset(lock, timeoutMilliseconds);
}

WaitResult Event::WaitAutoReset(std::unique_lock<std::mutex>& lock, uint32_t timeoutMilliseconds)
{
    if (m_Signalled)
    {
        m_Signalled = false;
        return WaitResult::Signalled;
    }
    ++m_Waiters;
    const bool released =
        WaitUntil(m_Condition, lock, timeoutMilliseconds, [this] { return m_PendingReleases > 0; });
    --m_Waiters;
    // A timeout means no release was pending, so dropping this waiter keeps m_PendingReleases
    // within m_Waiters.
    if (!released)
    {
        return WaitResult::TimedOut;
    }
    --m_PendingReleases;
    return WaitResult::Signalled;
}

WaitResult Event::WaitManualReset(std::unique_lock<std::mutex>& lock, uint32_t timeoutMilliseconds)
{
    if (m_Signalled)
    {
        return WaitResult::Signalled;
    }
    const uint64_t setCountBefore = m_SetCount;
    const bool released =
        WaitUntil(m_Condition, lock, timeoutMilliseconds, [&] { return m_SetCount != setCountBefore; });
    return released ? WaitResult::Signalled : WaitResult::TimedOut;
}

} // namespace platform

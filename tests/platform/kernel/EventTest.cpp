/*
 * Checks events of both reset kinds, first through waits that do not block and then across
 * threads. An auto-reset event gives each signal to one wait and is then unset, while a
 * manual-reset event stays set until Reset. Blocked threads are observed through atomics polled
 * with Eventually. Waits on other threads are mostly bounded, so that a lost signal ends in a
 * failed check and not in a hang.
 */
#include "platform/kernel/Event.h"

#include "Eventually.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace
{

using platform::Event;
using platform::EventReset;
using platform::kInfinite;
using platform::WaitResult;

// One row of the table: how the event is made, whether Set is called on it, and the results of two
// waits in succession. The second wait tells the kinds apart, since the first uses up an
// auto-reset signal.
struct SignalCase
{
    const char* name;
    EventReset reset;
    bool initiallySet;
    bool setBeforeWaiting;
    WaitResult firstWait;
    WaitResult secondWait;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it has to stay in the namespace of SignalCase.
void PrintTo(const SignalCase& signalCase, std::ostream* out)
{
    *out << signalCase.name;
}

class EventSignalTest : public testing::TestWithParam<SignalCase>
{
};

TEST_P(EventSignalTest, ZeroTimeoutWaitsSeeTheState)
{
    const SignalCase& c = GetParam();
    Event event(c.reset, c.initiallySet);
    if (c.setBeforeWaiting)
    {
        event.Set();
    }
    EXPECT_EQ(event.Wait(0), c.firstWait);
    EXPECT_EQ(event.Wait(0), c.secondWait);
}

// AutoSetTwiceIsOneSignal starts set and is set again. An event keeps no count, so the first wait
// takes the signal and the second times out.
INSTANTIATE_TEST_SUITE_P(Events, EventSignalTest,
                         testing::Values(SignalCase{"AutoUnset", EventReset::Auto, false, false,
                                                    WaitResult::TimedOut, WaitResult::TimedOut},
                                         SignalCase{"AutoSetResetsOnWait", EventReset::Auto, false, true,
                                                    WaitResult::Signalled, WaitResult::TimedOut},
                                         SignalCase{"AutoInitiallySet", EventReset::Auto, true, false,
                                                    WaitResult::Signalled, WaitResult::TimedOut},
                                         SignalCase{"AutoSetTwiceIsOneSignal", EventReset::Auto, true, true,
                                                    WaitResult::Signalled, WaitResult::TimedOut},
                                         SignalCase{"ManualUnset", EventReset::Manual, false, false,
                                                    WaitResult::TimedOut, WaitResult::TimedOut},
                                         SignalCase{"ManualStaysSet", EventReset::Manual, false, true,
                                                    WaitResult::Signalled, WaitResult::Signalled},
                                         SignalCase{"ManualInitiallySet", EventReset::Manual, true, false,
                                                    WaitResult::Signalled, WaitResult::Signalled}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(EventTest, ResetUnsignalsBothKinds)
{
    for (const EventReset reset : {EventReset::Auto, EventReset::Manual})
    {
        Event event(reset, true);
        event.Reset();
        EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);
    }
}

TEST(EventTest, TimedWaitOnAnUnsetEventTimesOut)
{
    for (const EventReset reset : {EventReset::Auto, EventReset::Manual})
    {
        Event event(reset);
        // Nothing sets the event, so the wait has to run out by itself, unlike the zero-timeout
        // waits, which need not block.
        EXPECT_EQ(event.Wait(30), WaitResult::TimedOut);
    }
}

TEST(EventTest, BlockedWaitReturnsSignalledWhenSet)
{
    for (const uint32_t timeout : {uint32_t{60'000}, kInfinite})
    {
        Event event(EventReset::Auto);
        std::atomic<bool> waiting{false};
        // Starts as the failing value, so only the waiter can turn it into a pass. It needs no
        // atomic because it is read after the join.
        WaitResult result = WaitResult::TimedOut;
        std::thread waiter(
            [&]
            {
                waiting = true;
                result = event.Wait(timeout);
            });
        // The flag goes up just before the Wait, so Set may still come first. That does no harm,
        // as an auto-reset event stays set until a wait takes it.
        ASSERT_TRUE(Eventually([&] { return waiting.load(); }));
        event.Set();
        waiter.join();
        EXPECT_EQ(result, WaitResult::Signalled) << "timeout " << timeout;
    }
}

// Waiters that count how many of them a Set has released. Their wait is bounded only so that a failing test
// still ends.
class BlockedWaiters
{
public:
    explicit BlockedWaiters(Event& event)
    {
        // Threads start in the constructor's body, when m_Released is already initialised. They
        // keep a reference to the event, which therefore has to outlive this object.
        for (std::thread& waiter : m_Waiters)
        {
            waiter = std::thread(
                [this, &event]
                {
                    if (event.Wait(60'000) == WaitResult::Signalled)
                    {
                        ++m_Released;
                    }
                });
        }
    }
    // Destroying a joinable std::thread terminates the program, so all are joined here, while the
    // counter they use still exists. If too few Sets were made, this lasts until the remaining
    // waits time out.
    ~BlockedWaiters()
    {
        for (std::thread& waiter : m_Waiters)
        {
            waiter.join();
        }
    }
    // The threads capture this, so a copy would not receive their counts.
    BlockedWaiters(const BlockedWaiters&) = delete;
    BlockedWaiters& operator=(const BlockedWaiters&) = delete;

    static constexpr int kCount = 4;
    int Released() const { return m_Released.load(); }

private:
    std::atomic<int> m_Released{0};
    std::array<std::thread, kCount> m_Waiters;
};

TEST(EventTest, AutoResetSetReleasesExactlyOneWaiter)
{
    Event event(EventReset::Auto);
    BlockedWaiters waiters(event);
    // Each Set waits for its release to be counted before the next one. Two Sets in quick
    // succession could merge into one signal and leave a waiter behind.
    for (int set = 1; set <= BlockedWaiters::kCount; ++set)
    {
        event.Set();
        // With >= a surplus release still gets past this line and is then caught by the exact
        // comparison below.
        ASSERT_TRUE(Eventually([&] { return waiters.Released() >= set; }));
        // Give a wrongly released second waiter the chance to show up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(waiters.Released(), set);
    }
    EXPECT_EQ(event.Wait(0), WaitResult::TimedOut) << "the last release must have reset the event";
}

TEST(EventTest, ManualResetSetReleasesEveryWaiterAndStaysSet)
{
    Event event(EventReset::Manual);
    BlockedWaiters waiters(event);
    // Some waiters may not be blocked yet; they are released all the same, because the event stays
    // set.
    event.Set();
    EXPECT_TRUE(Eventually([&] { return waiters.Released() == BlockedWaiters::kCount; }));
    EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
}

TEST(EventTest, AutoResetHandsOffBetweenThreadsWithoutLosingASet)
{
    // Ping-pong: every Set must be seen by exactly one Wait on the other side.
    Event ping(EventReset::Auto);
    Event pong(EventReset::Auto);
    constexpr int kRounds = 2000;
    // The two sides alternate strictly: this one answers a ping with a pong, and the main thread
    // sends no new ping before the answer. So neither event is set again while an earlier signal
    // is still pending.
    std::thread partner(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
            {
                ASSERT_EQ(ping.Wait(60'000), WaitResult::Signalled);
                pong.Set();
            }
        });
    int answered = 0;
    for (; answered < kRounds; ++answered)
    {
        ping.Set();
        if (pong.Wait(60'000) != WaitResult::Signalled)
        {
            break;
        }
    }
    // After an early break this still returns, because the partner's own wait is bounded.
    partner.join();
    EXPECT_EQ(answered, kRounds);
    // Both events must end unset: a signal left over would mean a Set that no Wait had taken.
    EXPECT_EQ(ping.Wait(0), WaitResult::TimedOut);
    EXPECT_EQ(pong.Wait(0), WaitResult::TimedOut);
}

} // namespace

/*
 * Tests the life of a Thread object: starting, joining, detaching, destruction while a thread is
 * held, and priorities. Bodies write their findings into locals of the test, which are read after
 * Join so that the writes are complete. Events hold a body at a known point where the order of
 * steps matters. Priorities are checked through the nice value that the system reports, not only
 * through the result of the call.
 */
#include "platform/kernel/Thread.h"

#include "platform/kernel/Event.h"
#include "platform/kernel/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sched.h>
#include <sys/resource.h>

namespace
{

using platform::CurrentThreadId;
using platform::Event;
using platform::EventReset;
using platform::Thread;
using platform::ThreadPriority;
using platform::WaitResult;

// On Linux each thread has its own nice value, and PRIO_PROCESS with a thread id reads that
// thread's value. A lower number means a higher priority.
int NiceValueOfCurrentThread()
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(CurrentThreadId()));
}

TEST(ThreadTest, RunsTheBodyAndJoinWaitsForIt)
{
    Thread thread;
    std::atomic<uint32_t> idSeenInside{0};
    ASSERT_TRUE(thread.Start([&] { idSeenInside = CurrentThreadId(); }));
    // Read before Join, which resets the id to 0.
    const uint32_t id = thread.Id();
    thread.Join();

    EXPECT_NE(id, 0u);
    EXPECT_EQ(idSeenInside.load(), id);
    EXPECT_NE(id, CurrentThreadId());
    EXPECT_FALSE(thread.IsHeld());
    EXPECT_EQ(thread.Id(), 0u);
    EXPECT_NO_THROW(thread.Join()) << "joining again does nothing";
}

TEST(ThreadTest, StartRefusesWhileAThreadIsHeldOrWithoutABody)
{
    Event release(EventReset::Manual);
    Thread thread;
    // The body blocks until the event is set, so the thread is certainly still running when the
    // second Start is tried.
    ASSERT_TRUE(thread.Start([&] { release.Wait(); }));
    EXPECT_FALSE(thread.Start([] {}));
    release.Set();
    thread.Join();
    EXPECT_FALSE(thread.Start(std::function<void()>{})) << "nothing to run";

    std::atomic<bool> ranAgain{false};
    ASSERT_TRUE(thread.Start([&] { ranAgain = true; }));
    thread.Join();
    EXPECT_TRUE(ranAgain.load());
}

TEST(ThreadTest, DestroyingAHeldThreadJoinsIt)
{
    std::atomic<bool> finished{false};
    {
        Thread thread;
        ASSERT_TRUE(thread.Start(
            [&]
            {
                // The delay keeps the body busy when the scope ends. A destructor that did not
                // wait would leave the flag false at the check below.
                platform::Sleep(20);
                finished = true;
            }));
    }
    EXPECT_TRUE(finished.load());
}

TEST(ThreadTest, DetachedThreadRunsOn)
{
    // Outlives the test body, because the detached thread may still touch it after signalling.
    static Event done(EventReset::Auto);
    Thread thread;
    ASSERT_TRUE(thread.Start([] { done.Set(); }));
    thread.Detach();
    EXPECT_FALSE(thread.IsHeld());
    EXPECT_FALSE(thread.SetPriority(ThreadPriority::Lowest)) << "a detached thread is out of reach";
    EXPECT_EQ(done.Wait(60'000), WaitResult::Signalled);
}

TEST(ThreadTest, PriorityCallsReturnAndWhatSucceedsIsInEffect)
{
    // Each level in a thread of its own: a raised nice value cannot be lowered again without privilege.
    constexpr ThreadPriority kLevels[] = {ThreadPriority::Lowest,  ThreadPriority::BelowNormal,
                                          ThreadPriority::Normal,  ThreadPriority::AboveNormal,
                                          ThreadPriority::Highest, ThreadPriority::TimeCritical};
    const int startingNice = NiceValueOfCurrentThread();
    // One above the highest nice value, 19, so the first level that is applied passes the
    // comparison.
    int previousNice = 20;
    for (const ThreadPriority level : kLevels)
    {
        bool applied = false;
        int nice = 0;
        Thread thread;
        ASSERT_TRUE(thread.Start(
            [&]
            {
                applied = platform::SetCurrentThreadPriority(level);
                nice = NiceValueOfCurrentThread();
            }));
        thread.Join();
        // Raising the priority may need a privilege that the test lacks. Levels that were refused
        // are left out, and the comparison runs between those that took effect.
        if (applied)
        {
            EXPECT_LT(nice, previousNice) << "each higher level must give a lower nice value";
            previousNice = nice;
        }
        // Lowering the priority of one's own thread needs no privilege.
        if (level == ThreadPriority::Lowest && startingNice <= 10)
        {
            EXPECT_TRUE(applied);
            EXPECT_GT(nice, 0);
        }
    }
}

TEST(ThreadTest, PriorityOfAnotherThreadChangesThatThreadOnly)
{
    const int mainNice = NiceValueOfCurrentThread();
    Event priorityChanged(EventReset::Auto);
    int niceInside = 0;
    Thread thread;
    ASSERT_TRUE(thread.Start(
        [&]
        {
            // Waits until the priority has been changed from outside. Without this the body could
            // read its nice value too early.
            priorityChanged.Wait();
            niceInside = NiceValueOfCurrentThread();
        }));
    EXPECT_TRUE(thread.SetPriority(ThreadPriority::BelowNormal));
    priorityChanged.Set();
    thread.Join();

    EXPECT_GT(niceInside, mainNice);
    // The main thread's value must be unchanged, which a call acting on the caller or the whole
    // process would break.
    EXPECT_EQ(NiceValueOfCurrentThread(), mainNice);
}

TEST(ThreadTest, ProcessAffinityMaskHoldsTheCurrentCpu)
{
    const uint64_t mask = platform::ProcessAffinityMask();
    ASSERT_NE(mask, 0u);
    const int cpu = sched_getcpu();
    ASSERT_GE(cpu, 0);
    // The mask has one bit for each of CPUs 0 to 63. On CPU 5, for example, bit 0x20 must be set.
    if (cpu < 64)
    {
        EXPECT_NE(mask & (uint64_t{1} << cpu), 0u);
    }
}

} // namespace

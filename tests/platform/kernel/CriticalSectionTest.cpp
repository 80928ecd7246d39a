/*
 * Checks that a critical section can be entered repeatedly by its owner, shuts other threads out
 * until the last matching Leave, and is released at the end of a ScopedLock's scope. Ownership is
 * probed from a second thread, and a contended loop looks for overlaps and lost updates.
 */
#include "platform/kernel/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using platform::CriticalSection;
using platform::ScopedLock;

// Needs a thread of its own, since TryEnter succeeds again for the owner. A successful entry is
// undone at once, and join makes the plain bool readable here.
bool OtherThreadCanEnter(CriticalSection& section)
{
    bool entered = false;
    std::thread other(
        [&]
        {
            entered = section.TryEnter();
            if (entered)
            {
                section.Leave();
            }
        });
    other.join();
    return entered;
}

TEST(CriticalSectionTest, OwnerEntersAgainAndReleasesAfterTheLastLeave)
{
    CriticalSection section;
    section.Enter();
    EXPECT_TRUE(section.TryEnter()) << "the owner may enter again";
    section.Enter();
    EXPECT_FALSE(OtherThreadCanEnter(section));
    // Enter, TryEnter and Enter made three entries; these two Leaves bring the count down to one.
    section.Leave();
    section.Leave();
    EXPECT_FALSE(OtherThreadCanEnter(section)) << "one Enter is still open";
    section.Leave();
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CriticalSectionTest, ScopedLockHoldsForItsScope)
{
    CriticalSection section;
    {
        const ScopedLock lock(section);
        EXPECT_FALSE(OtherThreadCanEnter(section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CriticalSectionTest, ThreadsNeverOverlapInside)
{
    CriticalSection section;
    int64_t counter = 0; // deliberately not atomic: the section alone guards it
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    constexpr int kThreads = 8;
    constexpr int kIterations = 20'000;

    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kIterations; ++i)
                {
                    const ScopedLock outer(section);
                    // Nested on purpose, so that re-entry is exercised under contention as well.
                    const ScopedLock nested(section);
                    if (++inside != 1)
                    {
                        ++overlaps;
                    }
                    ++counter;
                    --inside;
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(overlaps.load(), 0);
    // 8 x 20,000 = 160,000; an increment lost to a race would leave the counter short.
    EXPECT_EQ(counter, int64_t{kThreads} * kIterations);
}

} // namespace

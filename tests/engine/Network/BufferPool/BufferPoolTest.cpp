/*
 * Exercises a pool that hands out byte buffers from size classes, each with its own free list. A
 * request goes to a free buffer of a fitting class, and the growth, fallback and waiting switches
 * decide what happens when there is none. The tests set classes and switches before Init, then
 * follow buffers through Acquire and Release by their capacity, their pooled flag and the free
 * counts. The last test does the same under contention from several threads.
 */
#include "Network/BufferPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{

using Corvath::BufferPool;

// A pool of two classes, 100 and 1000 bytes, with one free buffer each and no growth.
class SmallPoolTest : public testing::Test
{
protected:
    SmallPoolTest()
    {
        // The larger class is added first on purpose: the tests rely on index 0 being the 100-byte
        // class after Init.
        m_Pool.AddClass(1000);
        m_Pool.AddClass(100);
        // A budget of one byte still makes one buffer for each class, because filling goes on
        // until the budget is reached and the last buffer may pass it.
        m_Pool.m_PreallocateBytes = 1;
        m_Pool.m_Grow = false;
        m_Pool.m_Wait = false;
        m_Pool.Init();
    }

    BufferPool m_Pool;
};

TEST(BufferPoolTest, InitWithoutClassesMakesTheDefaultClassesAndFillsEachToItsBudget)
{
    BufferPool pool;
    const size_t header = BufferPool::HeaderSize();
    // The budget is exactly three buffers of 8164 bytes with their headers, so class 1 gets three,
    // while one buffer of either larger class already uses it up.
    pool.m_PreallocateBytes = static_cast<uint32_t>(3 * (8164 + header));
    pool.Init();
    EXPECT_EQ(pool.ClassSizes(), (std::vector<uint32_t>{2020, 8164, 65508, 1048548}));
    // Headers count towards the budget; the last buffer may pass it.
    EXPECT_EQ(pool.FreeCount(0), (3 * (8164 + header) + 2020 + header - 1) / (2020 + header));
    EXPECT_EQ(pool.FreeCount(1), 3u);
    EXPECT_EQ(pool.FreeCount(2), 1u);
    EXPECT_EQ(pool.FreeCount(3), 1u);
}

TEST(BufferPoolTest, ClassesKeepAscendingOrderAndAreAddedOnce)
{
    BufferPool pool;
    // The sizes come unsorted and with 8000 and 100 repeated, so both sorting and dropping
    // duplicates are needed to get the expected list.
    for (const uint32_t size : {8000u, 100u, 8000u, 500u, 100u})
    {
        pool.AddClass(size);
    }
    // A budget of zero makes no buffers at all, unlike a budget of one byte.
    pool.m_PreallocateBytes = 0;
    pool.Init();
    EXPECT_EQ(pool.ClassSizes(), (std::vector<uint32_t>{100, 500, 8000}));
    EXPECT_EQ(pool.FreeCount(0), 0u);
}

TEST_F(SmallPoolTest, AcquireTakesTheSmallestFittingClassThenALargerOneThenAPlainAllocation)
{
    // With one free buffer in each class, the first request takes the 100-byte one, the second
    // moves up to the 1000-byte one, and the third finds both classes empty and gets an allocation
    // of exactly 50 bytes.
    uint8_t* const small = m_Pool.Acquire(50);
    uint8_t* const larger = m_Pool.Acquire(50);
    uint8_t* const plain = m_Pool.Acquire(50);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(larger, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(BufferPool::IsPooled(small));
    EXPECT_EQ(BufferPool::Capacity(small), 100u);
    EXPECT_TRUE(BufferPool::IsPooled(larger));
    EXPECT_EQ(BufferPool::Capacity(larger), 1000u);
    EXPECT_FALSE(BufferPool::IsPooled(plain));
    EXPECT_EQ(BufferPool::Capacity(plain), 50u);
    std::memset(plain, 0xAB, 50);

    // Turning the fallback off closes the last way to serve the request, so the result is null
    // rather than a block or a plain allocation.
    m_Pool.m_Fallback = false;
    EXPECT_EQ(m_Pool.Acquire(50), nullptr) << "no free buffer, no growth, no fallback, no waiting";
    for (uint8_t* const buffer : {small, larger, plain})
    {
        // Release takes plain allocations as well as pooled buffers and returns true for both.
        EXPECT_TRUE(m_Pool.Release(buffer));
    }
}

TEST_F(SmallPoolTest, SizesAboveEveryClassGetAPlainAllocationUpToTheLimit)
{
    // The fallback switch governs only sizes that some class could hold. A size above the largest
    // class is allocated plainly even with the switch off.
    m_Pool.m_Fallback = false;
    for (const uint32_t size : {1001u, 1u << 20})
    {
        uint8_t* const buffer = m_Pool.Acquire(size);
        ASSERT_NE(buffer, nullptr) << size;
        EXPECT_FALSE(BufferPool::IsPooled(buffer));
        EXPECT_EQ(BufferPool::Capacity(buffer), size);
        // Writing the last byte checks that the allocation really reaches the capacity it reports.
        buffer[size - 1] = 1;
        EXPECT_TRUE(m_Pool.Release(buffer));
    }
    // The limit itself is already refused, so the largest plain request is one byte below it.
    EXPECT_EQ(m_Pool.Acquire(BufferPool::kPlainLimit), nullptr);
    EXPECT_EQ(m_Pool.FreeCount(0), 1u);
    EXPECT_EQ(m_Pool.FreeCount(1), 1u);
}

TEST_F(SmallPoolTest, ReleaseReturnsAPooledBufferToItsClassAfterItsCallback)
{
    static std::vector<uint8_t*> released;
    // The list is static because the callback lambda captures nothing, and it is cleared because a
    // static keeps its contents when the test is repeated in one process.
    released.clear();
    uint8_t* const buffer = m_Pool.Acquire(1000);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(m_Pool.FreeCount(1), 0u);
    BufferPool::SetReleaseCallback(buffer, [](uint8_t* gone) { released.push_back(gone); });

    EXPECT_TRUE(m_Pool.Release(buffer));
    EXPECT_EQ(released, std::vector<uint8_t*>{buffer});
    EXPECT_EQ(m_Pool.FreeCount(1), 1u);
    // The class has a single buffer, so getting the same pointer back proves that it was reused
    // and not replaced by a plain allocation.
    EXPECT_EQ(m_Pool.Acquire(1000), buffer) << "the same buffer serves the next request";

    EXPECT_TRUE(m_Pool.Release(buffer));
    EXPECT_EQ(released.size(), 1u) << "a buffer handed out again starts without a callback";
}

TEST_F(SmallPoolTest, ABufferOfAnotherPoolIsRefused)
{
    BufferPool other;
    // The other pool starts without any buffer, so this one is made on demand; it still counts as
    // pooled, as the free count of 1 after its release shows.
    other.m_PreallocateBytes = 0;
    other.Init();
    uint8_t* const foreign = other.Acquire(10);
    ASSERT_NE(foreign, nullptr);
    // A refused release leaves the buffer with its owner, which can still take it back below.
    EXPECT_FALSE(m_Pool.Release(foreign));
    EXPECT_FALSE(m_Pool.Release(nullptr));
    EXPECT_EQ(m_Pool.FreeCount(0), 1u);
    EXPECT_TRUE(other.Release(foreign));
    EXPECT_EQ(other.FreeCount(0), 1u);
}

TEST(BufferPoolTest, AClassGrowsByItsAllowanceThenFallsBack)
{
    BufferPool pool;
    pool.AddClass(100);
    pool.m_PreallocateBytes = 0;
    pool.m_GrowthBytes = 250;
    pool.Init();
    std::vector<uint8_t*> held;
    for (int i = 0; i < 3; ++i)
    {
        held.push_back(pool.Acquire(100));
    }
    EXPECT_TRUE(BufferPool::IsPooled(held[0]));
    EXPECT_TRUE(BufferPool::IsPooled(held[1]));
    EXPECT_FALSE(BufferPool::IsPooled(held[2])) << "250 bytes allow two buffers of 100";
    for (uint8_t* const buffer : held)
    {
        pool.Release(buffer);
    }
    // All three buffers were released, but only the two pooled ones join the free list; the plain
    // one does not enlarge the class.
    EXPECT_EQ(pool.FreeCount(0), 2u);
}

TEST_F(SmallPoolTest, AWaiterTakesABufferReleasedToALargerClass)
{
    m_Pool.m_Fallback = false;
    m_Pool.m_Wait = true;
    uint8_t* const small = m_Pool.Acquire(100);
    uint8_t* const large = m_Pool.Acquire(100);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    uint8_t* waited = nullptr;
    // The waiter may ask before or after the release below. Both orders give the same result,
    // since no buffer is free until then.
    std::thread waiter([&] { waited = m_Pool.Acquire(60); });
    // The release has to come before the join, or the waiter would block for good. The smaller
    // buffer stays held, so a request for 60 bytes can be met only from the 1000-byte class.
    m_Pool.Release(large);
    waiter.join();
    EXPECT_EQ(waited, large);
    m_Pool.Release(small);
    m_Pool.Release(waited);
}

// Eight threads take and return scarce buffers of mixed sizes, waiting when none is free. Every buffer is
// recorded while held: a buffer handed to two holders at once, or one that never comes back, shows.
TEST(BufferPoolTest, ConcurrentAcquireAndReleaseLosesAndDuplicatesNothing)
{
    BufferPool pool;
    pool.AddClass(64);
    pool.AddClass(512);
    pool.m_PreallocateBytes = static_cast<uint32_t>(2 * (64 + BufferPool::HeaderSize()));
    pool.m_Grow = false;
    pool.m_Fallback = false;
    pool.Init();
    // The budget gives two buffers of 64 bytes and one of 512. This count is the reference for the
    // checks after the threads have finished.
    const uint32_t made = pool.FreeCount(0) + pool.FreeCount(1);
    ASSERT_EQ(made, 3u) << "fewer buffers than threads, so that threads wait";

    std::mutex heldLock;
    std::set<uint8_t*> held;
    std::set<uint8_t*> seen;
    std::atomic<int> duplicates{0};
    std::atomic<int> failures{0};
    std::atomic<int> started{0};
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                // All start at once, so that they contend even on a busy machine.
                ++started;
                while (started.load() < kThreads)
                {
                    std::this_thread::yield();
                }
                for (int i = 0; i < 4000; ++i)
                {
                    // About one request in three needs 400 bytes, which only the single 512-byte
                    // buffer can hold. The 40-byte requests can take that buffer too, so the two
                    // sizes compete for it. Adding t shifts the pattern between threads.
                    const uint32_t size = (i + t) % 3 == 0 ? 400 : 40;
                    uint8_t* const buffer = pool.Acquire(size);
                    if (buffer == nullptr)
                    {
                        ++failures;
                        continue;
                    }
                    {
                        const std::lock_guard lock(heldLock);
                        // The insert reports false when the pointer is already in the set, which
                        // means that another thread holds the same buffer.
                        duplicates += held.insert(buffer).second ? 0 : 1;
                        seen.insert(buffer);
                    }
                    // The fill runs outside the lock, so that threads really use their buffers at
                    // the same time.
                    std::memset(buffer, t, size);
                    {
                        const std::lock_guard lock(heldLock);
                        // The entry has to go before the release. Afterwards another thread may
                        // get the buffer at once, and its insert would be counted as a duplicate.
                        held.erase(buffer);
                    }
                    pool.Release(buffer);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(pool.FreeCount(0) + pool.FreeCount(1), made);

    // Without waiting, an empty pool answers null, so the drain below ends instead of blocking.
    pool.m_Wait = false;
    std::set<uint8_t*> drained;
    // One request more than there are buffers: the set should hold each buffer once and a null,
    // which is removed before counting. A size of 1 fits both classes, so the requests empty them
    // both.
    for (uint32_t i = 0; i <= made; ++i)
    {
        drained.insert(pool.Acquire(1));
    }
    drained.erase(nullptr);
    EXPECT_EQ(drained.size(), made) << "every buffer came back";
    // A buffer may stay at the bottom of its free list all along when the threads happen to take turns.
    EXPECT_TRUE(std::includes(drained.begin(), drained.end(), seen.begin(), seen.end()))
        << "only the pool's own buffers went round";
}

} // namespace

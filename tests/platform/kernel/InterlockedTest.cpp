/*
 * Checks which value the Interlocked functions hand back: the new one from increment and
 * decrement, the old one from exchange, exchange-add and compare-exchange. The typed tests run on
 * one thread, once for each of four integer types, signed and unsigned, 32 and 64 bits wide. The
 * last test lets eight threads share one counter and examines the returned values instead of the
 * final count, because a count can be right while two callers were given the same number.
 */
#include "Interlocked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

namespace
{

using namespace platform;

template <typename T> class InterlockedTest : public testing::Test
{
};

using InterlockedTypes = testing::Types<int32_t, int64_t, uint32_t, uint64_t>;
TYPED_TEST_SUITE(InterlockedTest, InterlockedTypes);

TYPED_TEST(InterlockedTest, IncrementAndDecrementReturnTheNewValue)
{
    std::atomic<TypeParam> value{5};
    EXPECT_EQ(InterlockedIncrement(value), TypeParam{6});
    EXPECT_EQ(InterlockedDecrement(value), TypeParam{5});
    EXPECT_EQ(InterlockedDecrement(value), TypeParam{4});
    EXPECT_EQ(value.load(), TypeParam{4});
}

TYPED_TEST(InterlockedTest, ArithmeticWrapsAround)
{
    // With int32_t the value goes from 2147483647 to -2147483648 and back. Adding 2 then returns
    // 2147483647 and leaves -2147483647, which is min + 1. For the unsigned types the same steps
    // end at 1.
    std::atomic<TypeParam> value{std::numeric_limits<TypeParam>::max()};
    EXPECT_EQ(InterlockedIncrement(value), std::numeric_limits<TypeParam>::min());
    EXPECT_EQ(InterlockedDecrement(value), std::numeric_limits<TypeParam>::max());
    EXPECT_EQ(InterlockedExchangeAdd(value, 2), std::numeric_limits<TypeParam>::max());
    EXPECT_EQ(value.load(), static_cast<TypeParam>(std::numeric_limits<TypeParam>::min() + 1));
}

TYPED_TEST(InterlockedTest, ExchangeAndExchangeAddReturnTheOldValue)
{
    std::atomic<TypeParam> value{7};
    EXPECT_EQ(InterlockedExchange(value, 9), TypeParam{7});
    EXPECT_EQ(value.load(), TypeParam{9});
    EXPECT_EQ(InterlockedExchangeAdd(value, 3), TypeParam{9});
    EXPECT_EQ(value.load(), TypeParam{12});
}

TYPED_TEST(InterlockedTest, CompareExchangeStoresOnlyOnAMatchAndReturnsTheOldValue)
{
    std::atomic<TypeParam> value{7};
    EXPECT_EQ(InterlockedCompareExchange(value, /*exchange*/ 8, /*comparand*/ 3), TypeParam{7});
    EXPECT_EQ(value.load(), TypeParam{7});
    EXPECT_EQ(InterlockedCompareExchange(value, /*exchange*/ 8, /*comparand*/ 7), TypeParam{7});
    EXPECT_EQ(value.load(), TypeParam{8});
}

TEST(InterlockedConcurrencyTest, EveryIncrementReturnsADifferentValue)
{
    std::atomic<int32_t> counter{0};
    constexpr int kThreads = 8;
    constexpr int kIncrements = 20'000;
    // One vector per thread, so that the counter is the only thing the threads contend for.
    std::vector<std::vector<int32_t>> returned(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (std::vector<int32_t>& values : returned)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kIncrements; ++i)
                {
                    values.push_back(InterlockedIncrement(counter));
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    std::vector<int32_t> all;
    for (const std::vector<int32_t>& values : returned)
    {
        all.insert(all.end(), values.begin(), values.end());
    }
    // Once sorted, 160,000 distinct results must read 1, 2, 3 and so on. A repeated or skipped
    // value shows as a mismatch at its index.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), size_t{kThreads} * kIncrements);
    for (size_t i = 0; i < all.size(); ++i)
    {
        ASSERT_EQ(all[i], static_cast<int32_t>(i + 1)) << "each value from 1 to the total exactly once";
    }
}

} // namespace

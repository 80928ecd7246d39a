/*
 * Pins down how PtrArray grows, what its unused slots hold and how its two ways of removing affect
 * the order.
 */
#include "Toolbox/PtrArray.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using Corvath::PtrArray;

std::vector<int*> Contents(const PtrArray<int>& array)
{
    return {array.begin(), array.end()};
}

TEST(PtrArray, GrowsTo128ThenDoublesWithANullTail)
{
    std::array<int, 300> values{};
    PtrArray<int> array;
    EXPECT_EQ(array.Capacity(), 0u);
    array.Append(&values[0]);
    EXPECT_EQ(array.Capacity(), 128u);
    // Ends at 129 items, one more than the first capacity of 128, to force a single doubling to
    // 256.
    for (int i = 1; i < 129; ++i)
    {
        array.Append(&values[i]);
    }
    EXPECT_EQ(array.Capacity(), 256u);
    EXPECT_EQ(array.Count(), 129u);
    EXPECT_EQ(array[128], &values[128]);
    EXPECT_EQ(array.begin()[129], nullptr);
    EXPECT_EQ(array.begin()[255], nullptr);
}

TEST(PtrArray, RemovesByMovingTheLastOrKeepingTheOrder)
{
    int a = 0, b = 0, c = 0, d = 0;
    PtrArray<int> array;
    for (int* const item : {&a, &b, &c, &d})
    {
        array.Append(item);
    }
    EXPECT_TRUE(array.Remove(&a));
    // The last item, d, has moved into the gap left by a, so the order changes.
    EXPECT_EQ(Contents(array), (std::vector<int*>{&d, &b, &c}));
    EXPECT_TRUE(array.RemoveKeepingOrder(&d));
    EXPECT_EQ(Contents(array), (std::vector<int*>{&b, &c}));
    EXPECT_FALSE(array.Remove(&a));
    EXPECT_EQ(array.IndexOf(&c), 1u);
    // An item that isn't there gives the count, here 2, as its index.
    EXPECT_EQ(array.IndexOf(&a), 2u);
}

} // namespace

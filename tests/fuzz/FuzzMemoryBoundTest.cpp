// The heap bound of the fuzz targets: what it counts as an input's heap, and that an input beyond its bound
// ends the run with the reason.

#include "FuzzMemoryBound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr size_t kMebibyte = size_t{1} << 20;

// Keeps the compiler from dropping an allocation it can see is unused.
void* volatile g_Kept = nullptr;

struct SCountCase
{
    const char* what;
    std::function<void()> allocate;
    size_t least;
};

TEST(FuzzMemoryBoundTest, EveryWayOfTakingHeapCountsTowardsThePeak)
{
    const SCountCase cases[] = {
        {"malloc",
         []
         {
             g_Kept = std::malloc(kMebibyte);
             std::free(g_Kept);
         },
         kMebibyte},
        {"calloc",
         []
         {
             g_Kept = std::calloc(kMebibyte, 2);
             std::free(g_Kept);
         },
         2 * kMebibyte},
        {"realloc growing a block",
         []
         {
             g_Kept = std::realloc(nullptr, 16);
             g_Kept = std::realloc(g_Kept, 3 * kMebibyte);
             std::free(g_Kept);
         },
         3 * kMebibyte},
        {"operator new", [] { g_Kept = std::make_unique<std::vector<char>>(kMebibyte).get(); }, kMebibyte},
        {"aligned_alloc",
         []
         {
             g_Kept = std::aligned_alloc(64, kMebibyte);
             std::free(g_Kept);
         },
         kMebibyte},
        {"blocks freed one after another",
         []
         {
             for (int i = 0; i < 8; ++i)
             {
                 g_Kept = std::malloc(kMebibyte);
                 std::free(g_Kept);
             }
         },
         kMebibyte},
    };
    for (const SCountCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        const FuzzMemoryBound bound(0, 0, 64 * kMebibyte);
        test.allocate();
        EXPECT_GE(bound.PeakGrowth(), test.least);
        // The peak is of the heap held at once: freed blocks do not add up.
        EXPECT_LT(bound.PeakGrowth(), test.least + kMebibyte / 2);
    }
}

TEST(FuzzMemoryBoundTest, AnInputThatTakesMoreThanItsMultipleEndsTheRun)
{
    const auto takeWithin = [](size_t inputSize, size_t taken)
    {
        const FuzzMemoryBound bound(inputSize, 8, kMebibyte);
        const std::string held(taken, 'x');
        g_Kept = const_cast<char*>(held.data());
    };
    takeWithin(kMebibyte, 8 * kMebibyte);
    EXPECT_DEATH(takeWithin(kMebibyte, 10 * kMebibyte), "more than its bound");
    EXPECT_DEATH(takeWithin(0, 2 * kMebibyte), "more than its bound");
}

} // namespace

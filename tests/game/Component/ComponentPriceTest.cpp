// What the shop pays for a component: the whole cost until it was installed, then the cost times the
// campaign's fraction rounded half up, never outside 0 ... cost.

#include "Component/PlainComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Only the cost goes into the description, so the other fields keep their defaults. The used flag
// belongs to the component rather than to its description, which is why it is set after
// construction.
std::unique_ptr<CComponent> EngineCosting(const int32_t cost, const bool used)
{
    SComponentDesc desc;
    desc.m_Cost = cost;
    auto engine = std::make_unique<CEngineComponent>(desc);
    engine->SetUsed(used);
    return engine;
}

// The price is cost times fraction, rounded half up: 101 x 0.5 = 50.5 gives 51, and 10 x 0.25 =
// 2.5 gives 3. The largest cost is the hard case, because a float holds 2147483647 as 2147483648;
// a price worked out in float would come out one above the cost at fraction 1. At one half,
// 1073741823.5 rounds up to 1073741824.
TEST(ComponentPriceTest, UsedComponentsSellForTheFractionRoundedHalfUpUnusedOnesForTheCost)
{
    const struct
    {
        const char* name;
        int32_t cost;
        bool used;
        float fraction;
        uint32_t price;
    } rows[] = {
        {"unused pays the cost", 101, false, 0.5f, 101},
        {"half of 101 rounds up", 101, true, 0.5f, 51},
        {"half of 100 is exact", 100, true, 0.5f, 50},
        {"a quarter of 10 rounds 2.5 up", 10, true, 0.25f, 3},
        {"a third of 10 rounds down", 10, true, 1.0f / 3.0f, 3},
        {"fraction 0 gives nothing", 500, true, 0.0f, 0},
        {"fraction 1 gives the cost", 500, true, 1.0f, 500},
        {"the largest cost at fraction 1", std::numeric_limits<int32_t>::max(), true, 1.0f, 2147483647u},
        {"the largest cost at one half", std::numeric_limits<int32_t>::max(), true, 0.5f, 1073741824u},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngineCosting(row.cost, row.used)->GetSellPrice(row.fraction), row.price);
    }
}

// Not a number compares false with both bounds, so a plain clamp would let it through; it has to
// be caught separately to give 0.
TEST(ComponentPriceTest, AFractionOutsideZeroToOneKeepsThePriceBetweenZeroAndTheCost)
{
    const struct
    {
        const char* name;
        float fraction;
        uint32_t price;
    } rows[] = {
        {"below zero pays nothing", -0.5f, 0},
        {"far below zero pays nothing", -1e30f, 0},
        {"above one pays the cost", 3.0f, 200},
        {"infinity pays the cost", std::numeric_limits<float>::infinity(), 200},
        {"not a number pays nothing", std::nanf(""), 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngineCosting(200, true)->GetSellPrice(row.fraction), row.price);
    }
}

TEST(ComponentPriceTest, ANegativeCostChargesNothing)
{
    // The getter's result is unsigned, so a bare conversion of -5 would give 4294967291. The
    // negative cost has to become 0 before it is converted.
    EXPECT_EQ(EngineCosting(-5, false)->GetCost(), 0u);
    EXPECT_EQ(EngineCosting(-5, true)->GetSellPrice(0.5f), 0u);
}
} // namespace

/*
 * Checks that SameStateValue compares floats, alone or inside a Material, by their bits and not by
 * their numeric value. The two rules part at signed zeros, which are equal as numbers, and at NaN,
 * which is unequal even to itself.
 */
#include "platform/gpu/Material.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/StateFiltering.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

using platform::gpu::SameStateValue;

struct FloatCase
{
    const char* name;
    float held;
    float value;
    bool same;
};

TEST(StateValueTest, FloatsAreTheSameExactlyWhenTheirBitsAre)
{
    const float quietNaN = std::numeric_limits<float>::quiet_NaN();
    // Setting the lowest mantissa bit keeps the value a NaN but changes its bits, for example from
    // 0x7FC00000 to 0x7FC00001.
    const float otherNaN = std::bit_cast<float>(platform::gpu::FloatBits(quietNaN) | 1u);
    const std::vector<FloatCase> cases = {
        {"0 and -0", 0.0f, -0.0f, false},
        {"-0 and -0", -0.0f, -0.0f, true},
        {"NaN and itself", quietNaN, quietNaN, true},
        {"two NaNs", quietNaN, otherNaN, false},
        {"1 and 1", 1.0f, 1.0f, true},
        {"1 and the next float", 1.0f, std::nextafter(1.0f, 2.0f), false},
    };
    for (const FloatCase& each : cases)
    {
        EXPECT_EQ(SameStateValue(each.held, each.value), each.same) << each.name;
    }
}

TEST(StateValueTest, RecordsOfFloatsCompareByTheBitsOfEveryMember)
{
    platform::gpu::Material held{};
    platform::gpu::Material value{};
    EXPECT_TRUE(SameStateValue(held, value));
    // Only the sign bit differs from the 0.0f in held.
    value.diffuse.a = -0.0f;
    EXPECT_FALSE(SameStateValue(held, value));
    // Both get the same NaN bits, which == would still call different.
    held.power = value.power = std::numeric_limits<float>::quiet_NaN();
    held.diffuse.a = -0.0f;
    EXPECT_TRUE(SameStateValue(held, value));
}

} // namespace

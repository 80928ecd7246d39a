#include "Network/NetSyncedRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(NetSyncedRandomTest, TheStateMixesBothSeedHalvesAndTheObject)
{
    struct SRow
    {
        const char* m_Name;
        uint64_t m_Seed;
        uint32_t m_Object;
        uint32_t m_State;
    };
    const SRow rows[] = {
        {"halves and object cancel", 0x0000000100000002ull, 3, 0xA7DE0B27},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(NetSyncedRandomState(row.m_Seed, row.m_Object), row.m_State);
    }
}

TEST(NetSyncedRandomTest, DrawsAreInRangeAndDependOnlyOnSeedAndObject)
{
    std::set<float> draws;
    for (uint32_t object = 0; object < 256; ++object)
    {
        const float draw = NetSyncedRandom(0x1234567887654321ull, object);
        EXPECT_GE(draw, 0.0f);
        EXPECT_LT(draw, 1.0f);
        EXPECT_EQ(NetSyncedRandom(0x1234567887654321ull, object), draw);
        // The draw is the state's next generator step, top 24 bits scaled into [0, 1).
        const uint32_t next = NetSyncedRandomState(0x1234567887654321ull, object) * 214013u + 2531011u;
        EXPECT_EQ(draw, static_cast<float>(next >> 8) / 16777216.0f);
        draws.insert(draw);
    }
    // Different objects draw different numbers (a constant draw would pass the checks above).
    EXPECT_GT(draws.size(), 250u);
}

TEST(NetSyncedRandomTest, EveryPartOfTheSeedAndTheObjectCounts)
{
    const uint64_t seed = 0x0000000100000002ull;
    const uint32_t state = NetSyncedRandomState(seed, 3);
    EXPECT_NE(NetSyncedRandomState(seed ^ (1ull << 40), 3), state);
    EXPECT_NE(NetSyncedRandomState(seed ^ (1ull << 8), 3), state);
    EXPECT_NE(NetSyncedRandomState(seed, 4), state);
    // The halves and the object are mixed alike: swapping them keeps the state.
    EXPECT_EQ(NetSyncedRandomState(0x0000000300000002ull, 1), state);
}

} // namespace

/*
 * Checks how protocol handlers are given ranges of packet ids. A range runs from its base up to,
 * but not including, its end. Handlers registered without a base start at the largest end so far,
 * so the order of registration decides their ids; handlers with a fixed base are refused if they
 * overlap. The fixture first sets the largest end to the first engine id.
 */
#include "Network/ProtocolManager.h"
#include "FakeProtocolHandler.h"

#include <gtest/gtest.h>

namespace Corvath::test
{

namespace
{

class ProtocolManagerRegistration : public ::testing::Test
{
protected:
    void SetUp() override { m_Manager.SetLargestEnd(ProtocolManager::kFirstEngineId); }

    ProtocolManager m_Manager;
    FakeProtocolHandler m_Clock{1, true};
    FakeProtocolHandler m_Files{13, false};
    FakeProtocolHandler m_Voice{10, true};
};

TEST_F(ProtocolManagerRegistration, EngineProtocolsTakeConsecutiveRangesFromTheFirstEngineId)
{
    ASSERT_TRUE(m_Manager.RegisterNext(m_Clock));
    ASSERT_TRUE(m_Manager.RegisterNext(m_Files));
    ASSERT_TRUE(m_Manager.RegisterNext(m_Voice));
    // With 1, 13 and 10 ids, the ends are 0x4000 + 1 = 0x4001, 0x4001 + 13 = 0x400E and 0x400E +
    // 10 = 0x4018. Each end is the next base.
    EXPECT_EQ(m_Clock.GetBase(), 0x4000);
    EXPECT_EQ(m_Clock.GetEnd(), 0x4001u);
    EXPECT_EQ(m_Files.GetBase(), 0x4001);
    EXPECT_EQ(m_Files.GetEnd(), 0x400Eu);
    EXPECT_EQ(m_Voice.GetBase(), 0x400E);
    EXPECT_EQ(m_Voice.GetEnd(), 0x4018u);
    EXPECT_EQ(m_Manager.GetLargestEnd(), 0x4018u);
}

TEST_F(ProtocolManagerRegistration, AnOverlappingRangeIsRefused)
{
    struct Row
    {
        const char* m_Name;
        uint16_t m_Base;
        uint16_t m_Count;
        bool m_Accepted;
    };
    // The range in place covers 0x4001 to 0x400D. A base of 0x3FF8 with 10 ids reaches 0x4001 and
    // collides, while 0x3FF7 stops one short. The last row overlaps nothing, but its end of
    // 0x10000 does not fit in 16 bits.
    const Row rows[] = {
        {"EndsOnTheFirstId", 0x3FF8, 10, false},
        {"StartsOnTheLastId", 0x400D, 1, false},
        {"Inside", 0x4005, 2, false},
        {"Covers", 0x3000, 0x2000, false},
        {"JustBelow", 0x3FF7, 10, true},
        {"JustAbove", 0x400E, 10, true},
        {"PastTheLastId", 0xFFF8, 8, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // A new manager for each row keeps an accepted range from affecting the rows after it.
        ProtocolManager manager;
        FakeProtocolHandler files(13, false);
        ASSERT_TRUE(manager.Register(files, 0x4001));
        FakeProtocolHandler other(row.m_Count, true);
        EXPECT_EQ(manager.Register(other, row.m_Base), row.m_Accepted);
    }
}

TEST_F(ProtocolManagerRegistration, AHandlerWithoutIdsTakesNoRange)
{
    FakeProtocolHandler notices(0, true);
    ASSERT_TRUE(m_Manager.RegisterNext(notices));
    EXPECT_EQ(m_Manager.GetLargestEnd(), ProtocolManager::kFirstEngineId);
    ASSERT_TRUE(m_Manager.RegisterNext(m_Clock));
    EXPECT_EQ(m_Clock.GetBase(), 0x4000);
}

} // namespace

} // namespace Corvath::test

/*
 * Tests slots that hold one pointer per thread. The fixture allocates a slot for each test and
 * frees it afterwards, while short-lived threads show what a slot holds outside the main thread.
 * The checks cover separation between threads and between slots, the empty state of a slot that is
 * allocated again, and the refusal of the invalid slot.
 */
#include "platform/kernel/ThreadLocalStorage.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{

using platform::AllocateTlsSlot;
using platform::FreeTlsSlot;
using platform::GetTlsValue;
using platform::kInvalidTlsSlot;
using platform::SetTlsValue;
using platform::TlsSlot;

// A slot that the fixture frees again, so that failing tests do not use up slots.
class ThreadLocalStorageTest : public testing::Test
{
protected:
    // The member initializer has allocated the slot by now. A failure here skips the test body.
    void SetUp() override { ASSERT_NE(m_Slot, kInvalidTlsSlot); }
    void TearDown() override { FreeTlsSlot(m_Slot); }

    TlsSlot m_Slot = AllocateTlsSlot();
};

void* ValueSeenByANewThread(TlsSlot slot)
{
    // Starting from a non-null value means that a null result must have come from GetTlsValue.
    void* seen = &seen; // anything but null
    std::thread([&] { seen = GetTlsValue(slot); }).join();
    return seen;
}

TEST_F(ThreadLocalStorageTest, EveryThreadHasItsOwnValue)
{
    int mainValue = 1;
    int otherValue = 2;
    EXPECT_EQ(GetTlsValue(m_Slot), nullptr);
    ASSERT_TRUE(SetTlsValue(m_Slot, &mainValue));

    // Both variables start with the opposite of what is expected, so the checks below cannot pass
    // unless the thread wrote them.
    void* otherBefore = &mainValue;
    void* otherAfter = nullptr;
    std::thread other(
        [&]
        {
            otherBefore = GetTlsValue(m_Slot);
            SetTlsValue(m_Slot, &otherValue);
            otherAfter = GetTlsValue(m_Slot);
        });
    other.join();

    EXPECT_EQ(otherBefore, nullptr);
    EXPECT_EQ(otherAfter, &otherValue);
    EXPECT_EQ(GetTlsValue(m_Slot), &mainValue);
}

TEST_F(ThreadLocalStorageTest, SlotsAreIndependent)
{
    const TlsSlot second = AllocateTlsSlot();
    ASSERT_NE(second, kInvalidTlsSlot);
    EXPECT_NE(second, m_Slot);
    int first = 1;
    int other = 2;
    SetTlsValue(m_Slot, &first);
    SetTlsValue(second, &other);
    EXPECT_EQ(GetTlsValue(m_Slot), &first);
    EXPECT_EQ(GetTlsValue(second), &other);
    EXPECT_TRUE(FreeTlsSlot(second));
}

TEST_F(ThreadLocalStorageTest, ReallocatedSlotStartsEmpty)
{
    int value = 1;
    SetTlsValue(m_Slot, &value);
    ASSERT_TRUE(FreeTlsSlot(m_Slot));
    // Stored in the member so that TearDown frees the new slot and not the one already freed. The
    // allocator may hand out the same slot again, which is the case where an old value could show
    // through.
    m_Slot = AllocateTlsSlot();
    ASSERT_NE(m_Slot, kInvalidTlsSlot);
    EXPECT_EQ(GetTlsValue(m_Slot), nullptr);
    EXPECT_EQ(ValueSeenByANewThread(m_Slot), nullptr);
}

TEST(ThreadLocalStorageInvalidSlotTest, IsRefused)
{
    int value = 1;
    EXPECT_FALSE(SetTlsValue(kInvalidTlsSlot, &value));
    EXPECT_EQ(GetTlsValue(kInvalidTlsSlot), nullptr);
    EXPECT_FALSE(FreeTlsSlot(kInvalidTlsSlot));
}

} // namespace

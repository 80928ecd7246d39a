/*
 * Pins down the bytes in which a controller's state travels: a count byte, a 32-bit mask with the
 * low byte first, and a 19-byte record for each bit set in the mask. Some tests compare what
 * WriteState produces, some pass those bytes on to a second controller, and others build states by
 * hand to reach cases a writer would not produce. A state that ReadState refuses must leave both
 * the controller and the packet's cursor as they were.
 */
#include "Input/GameController.h"
#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

using Bytes = std::vector<uint8_t>;

// Uses a new packet each time, so the result holds one state and nothing else. Without force, idle
// controls are left out; with it, they get records too.
Bytes Written(const CGameController& controller, bool force)
{
    NetPacket packet;
    controller.WriteState(packet, force);
    return Bytes(packet.GetBytes().begin(), packet.GetBytes().end());
}

// Puts the low byte first, whatever the byte order of the machine: 0x3F800000 becomes 00 00 80 3F.
void Append32(Bytes& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A state header and that many records of 19 bytes, each a value of 1.0 and zeros.
Bytes State(uint8_t count, uint32_t mask, size_t records)
{
    // The braces make a vector of one byte holding count; parentheses would make count zero bytes.
    // Count, mask and number of records are independent, so a caller can make them contradict each
    // other.
    Bytes bytes{count};
    Append32(bytes, mask);
    for (size_t i = 0; i < records; ++i)
    {
        Append32(bytes, 0x3F800000);
        // Four bytes of value and these 15 make up the 19 of a record.
        bytes.resize(bytes.size() + 15, 0);
    }
    return bytes;
}

// Acts like one frame of input: the old value becomes the previous one. Calling it with 1.0 and
// then 0.0 leaves a control that was just released. The index must be below the control count,
// since the pointer is used unchecked.
void Hold(CGameController& controller, uint32_t i, float value)
{
    SGameControl& control = *controller.GetControl(i);
    control.m_PreviousValue = control.m_Value;
    control.m_Value = value;
}

TEST(ControllerStateTest, AnIdleControllerWritesOnlyItsCountAndAnEmptyMask)
{
    CGameController controller;
    controller.SetControlCount(20);
    // 0x14 is the count of 20; the mask takes its four bytes even when no bit is set.
    EXPECT_EQ(Written(controller, false), (Bytes{0x14, 0, 0, 0, 0}));
}

TEST(ControllerStateTest, HeldAndJustReleasedControlsAreSentAndIdleOnesSkipped)
{
    CGameController controller;
    controller.SetControlCount(4);
    Hold(controller, 1, 1.0f);
    Hold(controller, 3, 1.0f);
    Hold(controller, 3, 0.0f);   // just released
    Hold(controller, 2, 0.005f); // idle: below 0.01 and barely changed
    const Bytes bytes = Written(controller, false);
    ASSERT_EQ(bytes.size(), 5u + 2 * 19);
    // Byte 1 is the low byte of the mask. Bits 1 and 3 give 0x02 + 0x08 = 0x0A; forcing adds
    // controls 0 and 2, which makes 0x0F.
    EXPECT_EQ(bytes[1], 0x0A);
    EXPECT_EQ(Written(controller, true)[1], 0x0F);
}

TEST(ControllerStateTest, ARecordCarriesEveryFieldInItsPlace)
{
    CGameController controller;
    controller.SetControlCount(1);
    SGameControl& control = *controller.GetControl(0);
    control.m_Value = 1.0f;
    control.m_TriggerCount = 2;
    control.m_MultiPressCount = 3;
    control.m_Travel = 2.0f;
    control.m_Repeating = true;
    control.m_Triggered = false;
    control.m_Dragged = true;
    // Four fields of four bytes and three flags of one byte add up to 19. The flags come in the
    // order repeating, triggered, dragged.
    EXPECT_EQ(Written(controller, false),
              (Bytes{0x01, 0x01, 0,    0,    0,          // count, mask
                     0,    0,    0x80, 0x3F,             // value
                     2,    0,    0,    0,    3, 0, 0, 0, // trigger and multi-press counts
                     0,    0,    0,    0x40, 1, 0, 1})); // travel, flags
}

TEST(ControllerStateTest, ReadingTakesTheRecordsAndKeepsTheEdges)
{
    CGameController sender;
    sender.SetControlCount(3);
    Hold(sender, 0, 1.0f);
    SGameControl& sent = *sender.GetControl(0);
    sent.m_TriggerCount = 4;
    sent.m_MultiPressCount = 2;
    sent.m_Travel = 5.5f;
    sent.m_Repeating = true;
    sent.m_Triggered = true;
    sent.m_Dragged = true;
    NetPacket packet;
    sender.WriteState(packet, false);

    CGameController receiver;
    receiver.SetControlCount(3);
    // Set directly and not through Hold, so the previous value does not follow. The last check can
    // then show that ReadState moves it on.
    receiver.GetControl(2)->m_Value = 0.5f;
    NetPacket received(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()));
    ASSERT_TRUE(receiver.ReadState(received));
    // The header's 5 bytes and one record of 19 have all been consumed.
    EXPECT_EQ(received.GetRemaining(), 0u);

    const SGameControl& got = *receiver.GetControl(0);
    EXPECT_FLOAT_EQ(got.m_Value, 1.0f);
    EXPECT_EQ(got.m_TriggerCount, 4);
    EXPECT_EQ(got.m_MultiPressCount, 2);
    EXPECT_FLOAT_EQ(got.m_Travel, 5.5f);
    EXPECT_TRUE(got.m_Repeating);
    EXPECT_TRUE(got.m_Triggered);
    EXPECT_TRUE(got.m_Dragged);
    // The previous value is not part of a record. The edge arises from the receiver's own last
    // value, here 0, against the 1.0 that was read.
    EXPECT_FLOAT_EQ(receiver.GetTransition(0), 1.0f);
    // A control without a record keeps its value and sees no edge.
    EXPECT_FLOAT_EQ(receiver.GetValue(2), 0.5f);
    EXPECT_FLOAT_EQ(receiver.GetPreviousValue(2), 0.5f);
}

TEST(ControllerStateTest, AnyNonZeroFlagByteIsTrue)
{
    Bytes bytes = State(1, 1, 1);
    // The header takes 5 bytes, and the value, two counts and travel take 16, so this is the first
    // flag of the first record. The flag after it stays 0.
    bytes[5 + 16] = 0x7F;
    NetPacket packet(bytes);
    CGameController controller;
    controller.SetControlCount(1);
    ASSERT_TRUE(controller.ReadState(packet));
    EXPECT_TRUE(controller.GetControl(0)->m_Repeating);
    EXPECT_FALSE(controller.GetControl(0)->m_Triggered);
}

TEST(ControllerStateTest, AStateWithMoreControlsGrowsTheController)
{
    CGameController controller;
    controller.SetControlCount(20);
    // Bits 0 and 31 are set, so the second record belongs to control 31, the last of the 32.
    NetPacket packet(State(32, 0x80000001, 2));
    ASSERT_TRUE(controller.ReadState(packet));
    EXPECT_EQ(controller.GetControlCount(), 32u);
    EXPECT_FLOAT_EQ(controller.GetValue(31), 1.0f);
    // Control 25 was added by the growth and has no record, so its repeat interval has to come
    // from the controller's own set-up of new controls.
    EXPECT_FLOAT_EQ(controller.GetControl(25)->m_RepeatInterval, 0.15f);
}

TEST(ControllerStateTest, AControllerWithMoreThan32ControlsWritesTheFirst32)
{
    CGameController controller;
    controller.SetControlCount(40);
    // Control 35 has no bit in a 32-bit mask, so it is not sent even though it is held and the
    // write is forced.
    Hold(controller, 35, 1.0f);
    NetPacket packet;
    EXPECT_EQ(controller.WriteState(packet, true), 32u);
    EXPECT_EQ(packet.GetSize(), 5u + 32 * 19);
    EXPECT_EQ(packet.GetBytes()[0], 32);

    CGameController receiver;
    NetPacket received(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()));
    // 32 is the largest count accepted, as the refused cases include 33; a clipped state must
    // still be readable.
    EXPECT_TRUE(receiver.ReadState(received));
}

struct RefusedCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Bytes bytes;
};

class RefusedStateTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedStateTest, ChangesNothing)
{
    CGameController controller;
    controller.SetControlCount(20);
    // Leaves control 0 at 1.0 with a previous value of 0. A read that moved the values on before
    // refusing would turn the previous value into 1.0 and be noticed below.
    Hold(controller, 0, 1.0f);
    Bytes bytes = GetParam().bytes;
    bytes.insert(bytes.begin(), 0xEE); // something before the state, which the cursor is past
    NetPacket packet(bytes);
    // Starting at 1 tells a cursor that is put back from one that is merely reset to 0.
    ASSERT_TRUE(packet.SetCursor(1));

    EXPECT_FALSE(controller.ReadState(packet));
    EXPECT_EQ(packet.GetCursor(), 1u);
    EXPECT_EQ(controller.GetControlCount(), 20u);
    EXPECT_FLOAT_EQ(controller.GetValue(0), 1.0f);
    EXPECT_FLOAT_EQ(controller.GetPreviousValue(0), 0.0f);
}

// Works on its own copy of the bytes. The size must not exceed theirs, or zeros would be appended.
Bytes Truncated(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Each case breaks one rule. With 20 controls the highest valid bit is 19, so bit 20 is refused.
// Mask 0x7 asks for three records and gets two. The last case keeps 42 of 43 bytes, one short of a
// complete second record. The state with 255 controls has the right length for its mask, so only
// the count can be the reason.
INSTANTIATE_TEST_SUITE_P(States, RefusedStateTest,
                         ::testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"HeaderCut", {20, 0, 0}},
                                           RefusedCase{"MoreThan32Controls", State(33, 0, 0)},
                                           RefusedCase{"The255Controls", State(255, 1, 1)},
                                           RefusedCase{"MaskBeyondTheCount", State(20, 1u << 20, 1)},
                                           RefusedCase{"FewerRecordsThanBits", State(20, 0x7, 2)},
                                           RefusedCase{"LastRecordCut",
                                                       Truncated(State(20, 0x3, 2), 5 + 19 + 18)}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info)
                         { return std::string(info.param.name); });

} // namespace

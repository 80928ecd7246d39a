/*
 * Checks the packed lists of object ids and of trigger firings, from building the packets to
 * reading them back. Ids are stored as steps from the id before, which keeps close ids at one byte
 * each. A list too long for one packet is split, and each packet can be read without the others
 * because its first step counts from 0. Active object lists must ascend, while trigger firings may
 * step back and so need signed steps.
 */
#include "Network/NetObjectLists.h"
#include "Network/NetGameMessageId.h"
#include "Network/NetMessageId.h"
#include "Network/NetTriggerEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using Ids = std::vector<uint32_t>;

// Leaves out the message id in the first four bytes, which the readers do not expect.
Bytes PayloadBytes(const Corvath::NetPacketRef& packet)
{
    const auto bytes = packet->GetBytes();
    return Bytes(bytes.begin() + 4, bytes.end());
}

TEST(NetObjectListsTest, ActiveListsSplitBeforeTheirRoomRunsOutAndReadBackAscending)
{
    struct SRow
    {
        const char* m_Name;
        Ids m_Ids;
        size_t m_Packets;
    };
    Ids close;
    Ids apart;
    for (uint32_t i = 1; i <= 500; ++i)
    {
        close.push_back(i * 3);
        // Steps beyond 8,191 take five bytes each against the four the room gives them.
        apart.push_back(i * 100000);
    }
    const SRow rows[] = {
        {"close ids fit one packet", close, 1},
        {"ids far apart need a second", apart, 2},
        {"one id", {7}, 1},
        {"none", {}, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The capacity comes from the number of ids, not from their distance, so 500 close and 500
        // distant ids get the same room.
        const size_t capacity = ActiveListCapacity(row.m_Ids.size());
        const auto packets = BuildStepIdPackets(CLI_ACTIVE_OBJECT_LIST, row.m_Ids, capacity);
        ASSERT_EQ(packets.size(), row.m_Packets);
        Ids read;
        for (const auto& packet : packets)
        {
            EXPECT_LE(packet->GetSize(), capacity);
            Corvath::NetPacket payload(PayloadBytes(packet));
            const auto ids = ReadAscendingIds(payload, 4096);
            ASSERT_TRUE(ids.has_value());
            // The ids are joined without adjusting them to the packet before; this works only
            // because each packet starts its steps afresh.
            read.insert(read.end(), ids->begin(), ids->end());
        }
        EXPECT_EQ(read, row.m_Ids);
    }
}

TEST(NetObjectListsTest, AscendingListsRefuseRepeatsAndDescents)
{
    // The bit 0x40 makes a one-byte step negative: 0x05 0x41 is 5 and then 4. A step of 0 repeats
    // the id.
    const struct
    {
        const char* m_Name;
        Bytes m_Bytes;
    } rows[] = {
        {"a repeat", {0x05, 0x00}},
        {"a descent", {0x05, 0x41}},
        {"a first id of 0 then a repeat", {0x00, 0x00}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(ReadAscendingIds(packet, 16).has_value());
    }
}

TEST(NetObjectListsTest, ACollisionListOfOneIdIsThatIdAlone)
{
    const Ids one = {0x01020304};
    // A single id goes out as four plain bytes, lowest first, with no step code or count in front.
    EXPECT_EQ(PayloadBytes(BuildCollisionPacket(one)), (Bytes{0x04, 0x03, 0x02, 0x01}));
    // An empty list makes no packet, so the caller must expect null.
    EXPECT_EQ(BuildCollisionPacket({}), nullptr);
}

Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes F32(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Le32(bits);
}

// A record starts with a byte holding the number of values, plus 0x80 if a target follows. Then
// come the id step, the target, a mask with one bit for each value, and only the values whose bit
// is set.
TEST(NetObjectListsTest, TriggerFiringsCodeIdsByStepsAndOnlyTheChangedValues)
{
    CNetEffectsPacker packer;
    ASSERT_TRUE(packer.Write({10, std::nullopt, {}}));
    ASSERT_TRUE(packer.Write({5, 0x11223344u, {std::nullopt, 2.5f}}));
    std::vector<std::optional<float>> nine(9);
    nine[8] = -1.0f;
    ASSERT_TRUE(packer.Write({5000, std::nullopt, nine}));
    // The number of values has seven bits, so 127 is the most. The refused firing must leave no
    // trace: the packet below holds three records.
    EXPECT_FALSE(packer.Write({1, std::nullopt, std::vector<std::optional<float>>(128)}));
    const auto packets = packer.TakePackets();
    ASSERT_EQ(packets.size(), 1u);
    // The first record is 00 0A: no values, id 10. The second starts with 82 for a target and two
    // values, then 45 for the step of -5 to id 5. The step to 5000 is 4995 = 19 x 256 + 131,
    // written as 93 83, and nine values need a mask of two bytes.
    Bytes expected = {0x00, 0x0A, 0x82, 0x45};
    for (const Bytes& part :
         {Le32(0x11223344), Bytes{0x02}, F32(2.5f), Bytes{0x09, 0x93, 0x83, 0x00, 0x01}, F32(-1.0f)})
    {
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(PayloadBytes(packets[0]), expected);

    Corvath::NetPacket payload(PayloadBytes(packets[0]));
    const auto firings = ReadTriggerEffects(payload);
    ASSERT_TRUE(firings.has_value());
    ASSERT_EQ(firings->size(), 3u);
    EXPECT_EQ((*firings)[1].m_TriggerId, 5u);
    EXPECT_EQ((*firings)[1].m_Target, std::optional<uint32_t>(0x11223344));
    EXPECT_EQ((*firings)[1].m_Values, (std::vector<std::optional<float>>{std::nullopt, 2.5f}));
    EXPECT_EQ((*firings)[2].m_TriggerId, 5000u);
    EXPECT_EQ((*firings)[2].m_Values, nine);
}

TEST(NetObjectListsTest, TriggerFiringsSplitAtTheirCapacity)
{
    CNetEffectsPacker packer;
    // 1 + 1-5 + 16 + 4 x 127 bytes a record: about fifteen to a packet.
    std::vector<std::optional<float>> values(127, 1.0f);
    // Steps of 10000 take five bytes, so a record is 1 + 5 + 16 + 508 = 530 bytes and 40 of them
    // need at least three packets.
    for (uint32_t id = 1; id <= 40; ++id)
    {
        ASSERT_TRUE(packer.Write({id * 10000, std::nullopt, values}));
    }
    const auto packets = packer.TakePackets();
    ASSERT_GE(packets.size(), 3u);
    Ids ids;
    for (const auto& packet : packets)
    {
        EXPECT_LE(packet->GetSize(), kNetEffectsCapacity);
        Corvath::NetPacket payload(PayloadBytes(packet));
        const auto firings = ReadTriggerEffects(payload);
        ASSERT_TRUE(firings.has_value());
        for (const SNetTriggerFiring& firing : *firings)
        {
            ids.push_back(firing.m_TriggerId);
        }
    }
    // Count and order together show that no firing is lost, doubled or moved where one packet ends
    // and the next begins.
    ASSERT_EQ(ids.size(), 40u);
    for (uint32_t i = 0; i < 40; ++i)
    {
        EXPECT_EQ(ids[i], (i + 1) * 10000);
    }
}

TEST(NetObjectListsTest, TriggerFiringReaderRefusesCutRecords)
{
    // Each payload stops or goes wrong at a later field than the one before. In the fifth, mask
    // 0x04 marks a third value where the record announces two; the last holds the bits 0x7FC00000,
    // which are not a number.
    const struct
    {
        const char* m_Name;
        Bytes m_Bytes;
    } rows[] = {
        {"no id", {0x00}},
        {"a target cut short", {0x80, 0x05, 0x01, 0x02}},
        {"no mask", {0x02, 0x05}},
        {"a value missing", {0x02, 0x05, 0x01}},
        {"a mask bit past the values", {0x02, 0x05, 0x04}},
        {"a value that is not a number", {0x01, 0x05, 0x01, 0x00, 0x00, 0xC0, 0x7F}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(ReadTriggerEffects(packet).has_value());
    }
}

} // namespace

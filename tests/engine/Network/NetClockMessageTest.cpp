/*
 * Checks the wire form of clock messages, from building a packet to reading its payload back. The
 * builder puts the protocol's id and a fixed payload into a packet, and finalising fills in the
 * length. The reader takes the payload from the packet's cursor onwards, so a caller must first
 * step past the length and the id.
 */
#include "Network/NetClockMessage.h"

#include <gtest/gtest.h>

namespace Corvath
{

namespace
{

TEST(NetClockMessage, AnInitTravelsAsLengthIdAndAThirtyTwoBytePayload)
{
    NetClockMessage init;
    init.m_Type = NetClockMessage::kInit;
    init.m_Timestamp1 = 0x0102030405060708ull;
    const NetPacketRef packet = BuildClockPacket(0x4000, init);
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    const std::span<const uint8_t> bytes = packet->GetBytes();
    // The length 0x0022 is big-endian and counts the id and the payload, 2 + 32 = 34, but not
    // itself. The id and the fields are little-endian: 0x4000 gives 00 40, and the first timestamp
    // starts at byte 20 with its lowest byte, 8.
    const std::vector<uint8_t> expected = {0x00, 0x22, 0x00, 0x40, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0,    0,    8,    7,    6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST(NetClockMessage, ReadsBackWhatWasBuilt)
{
    NetClockMessage pong{NetClockMessage::kPong, 2, 2, 77, 123456789012ull, 987654321098ull};
    const NetPacketRef built = BuildClockPacket(0x4000, pong);
    NetPacket received(std::vector<uint8_t>(built->GetBytes().begin(), built->GetBytes().end()));
    // Moves past the two id bytes, which leaves exactly the 32 payload bytes to read.
    ASSERT_TRUE(received.SetCursor(PacketOps::kHeaderReserve + 2));
    const std::optional<NetClockMessage> read = ReadClockMessage(received);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->m_Type, pong.m_Type);
    EXPECT_EQ(read->m_State, 2u);
    EXPECT_EQ(read->m_StateRepeated, 2u);
    EXPECT_EQ(read->m_Sequence, 77u);
    EXPECT_EQ(read->m_Timestamp1, pong.m_Timestamp1);
    EXPECT_EQ(read->m_Timestamp2, pong.m_Timestamp2);
}

TEST(NetClockMessage, APayloadOfAnyOtherSizeIsRefused)
{
    // 31 and 33 miss the required size by one byte either way, so neither a minimum nor a maximum
    // check alone would pass.
    for (const size_t size : {size_t{0}, size_t{4}, size_t{31}, size_t{33}, size_t{64}})
    {
        SCOPED_TRACE(size);
        NetPacket packet(std::vector<uint8_t>(size, 0));
        EXPECT_FALSE(ReadClockMessage(packet).has_value());
    }
    NetPacket exact(std::vector<uint8_t>(NetClockMessage::kPayloadBytes, 0));
    EXPECT_TRUE(ReadClockMessage(exact).has_value());
}

TEST(NetClockMessage, TypeNames)
{
    EXPECT_STREQ(NetClockTypeName(0), "PING");
    EXPECT_STREQ(NetClockTypeName(1), "PONG");
    EXPECT_STREQ(NetClockTypeName(2), "STATECHANGE");
    EXPECT_STREQ(NetClockTypeName(3), "ACCEPTSTATE");
    EXPECT_STREQ(NetClockTypeName(4), "INIT");
    EXPECT_STREQ(NetClockTypeName(5), "UNDEFINED");
    EXPECT_STREQ(NetClockTypeName(0xFFFFFFFF), "UNDEFINED");
}

} // namespace

} // namespace Corvath

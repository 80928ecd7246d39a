/*
 * Checks how NetPacket lays out its fields as bytes and reads them back. Writing and reading go
 * through one cursor, which moves on by the size of each field; a move or a read that does not fit
 * returns false and leaves the cursor where it was.
 */
#include "Network/NetPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvath::NetPacket;
using Bytes = std::vector<uint8_t>;

// -2 becomes FE FF FF FF, and 1.0f has the bits 0x3F800000, so its bytes are 0, 0, 80, 3F. The
// cursor ends at 1 + 4 + 4 + 4 = 13.
TEST(NetPacketTest, FieldsAreWrittenLittleEndianOneAfterAnother)
{
    NetPacket packet;
    packet.WriteUint8(0xAB);
    packet.WriteUint32(0x01020304);
    packet.WriteInt32(-2);
    packet.WriteFloat(1.0f);
    EXPECT_EQ(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()),
              (Bytes{0xAB, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F}));
    EXPECT_EQ(packet.GetCursor(), 13u);
}

// The packet keeps its five bytes: the 7 replaces the second one and the 9 survives. Position 6
// lies beyond the end and is refused, so the cursor stays at 2.
TEST(NetPacketTest, WritingBehindTheEndOverwritesInPlace)
{
    NetPacket packet;
    packet.WriteUint32(0);
    packet.WriteUint8(9);
    ASSERT_TRUE(packet.SetCursor(1));
    packet.WriteUint8(7);
    EXPECT_EQ(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()), (Bytes{0, 7, 0, 0, 9}));
    EXPECT_FALSE(packet.SetCursor(6));
    EXPECT_EQ(packet.GetCursor(), 2u);
}

TEST(NetPacketTest, ReadsGiveBackWhatWasWritten)
{
    NetPacket packet(Bytes{0xAB, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F});
    uint8_t byte = 0;
    uint32_t word = 0;
    int32_t integer = 0;
    float real = 0;
    // The && chain runs left to right, which keeps the reads in the order of the bytes.
    ASSERT_TRUE(packet.ReadUint8(byte) && packet.ReadUint32(word) && packet.ReadInt32(integer) &&
                packet.ReadFloat(real));
    EXPECT_EQ(byte, 0xAB);
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(integer, -2);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_EQ(packet.GetRemaining(), 0u);
}

// After one byte two remain, too few for a uint32. The output variable keeps 0x55, and the next
// read carries on with byte 2.
TEST(NetPacketTest, AReadPastTheEndFailsAndLeavesTheCursor)
{
    NetPacket packet(Bytes{1, 2, 3});
    uint32_t word = 0x55;
    uint8_t byte = 0;
    ASSERT_TRUE(packet.ReadUint8(byte));
    EXPECT_FALSE(packet.ReadUint32(word));
    EXPECT_EQ(word, 0x55u);
    EXPECT_EQ(packet.GetCursor(), 1u);
    EXPECT_TRUE(packet.ReadUint8(byte));
    EXPECT_EQ(byte, 2);
}

} // namespace

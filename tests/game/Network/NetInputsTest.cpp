/*
 * Checks both ends of the player input messages: the sender that turns float inputs into bytes and
 * the reader that turns them back. A player's record is a slot byte, a 32-bit little-endian mask
 * of the inputs that changed, and one signed byte for each set bit from the lowest up; 0xFF ends
 * the list. The sender remembers what it last sent for a slot, so its result depends on the
 * earlier frames, while the reader works from the payload alone.
 */
#include "Network/NetInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

NetInputValues Only(size_t input, float value)
{
    NetInputValues values{};
    values[input] = value;
    return values;
}

struct SSendRow
{
    const char* m_Name;
    std::vector<NetInputValues> m_Frames; // slot 0's inputs, frame by frame
    Bytes m_LastPacket;                   // what the last frame sends, without the end byte; empty: nothing
};

// A value goes out as its product with 126, cut to a whole number: 0.07 gives 8.82 and is sent as
// 8, the clamped ends give 126 (0x7E) and -126 (0x82).
TEST(NetInputsTest, AnInputGoesOutOnlyWhenItMovedBeyondTheThreshold)
{
    const SSendRow rows[] = {
        {"0.05 is not sent", {Only(0, 0.05f)}, {}},
        {"0.07 is sent as 8", {Only(0, 0.07f)}, {0x00, 0x01, 0x00, 0x00, 0x00, 0x08}},
        {"small steps add up against the value sent",
         {Only(0, 0.05f), Only(0, 0.07f)},
         {0x00, 0x01, 0x00, 0x00, 0x00, 0x08}},
        {"a value once sent is the new base", {Only(0, 0.07f), Only(0, 0.12f)}, {}},
        {"beyond one is clamped", {Only(31, 5.0f)}, {0x00, 0x00, 0x00, 0x00, 0x80, 0x7E}},
        {"below minus one is clamped", {Only(8, -3.0f)}, {0x00, 0x00, 0x01, 0x00, 0x00, 0x82}},
        {"not a number rests", {Only(0, 0.5f), Only(0, std::nanf(""))}, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const SSendRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // One sender lives through the row's frames because it holds the values the next frame is
        // measured against. In the third row the step from 0.05 to 0.07 is small, but 0.05 was
        // never sent, so 0.07 is measured from 0.
        CNetInputSender sender;
        Bytes sent;
        for (const NetInputValues& frame : row.m_Frames)
        {
            Corvath::NetPacket packet;
            const bool written = sender.WritePlayer(packet, 0, frame);
            EXPECT_EQ(written, packet.GetSize() > 0);
            // Each frame replaces the bytes of the one before, so a last frame that sends nothing
            // leaves this empty.
            sent.assign(packet.GetBytes().begin(), packet.GetBytes().end());
        }
        EXPECT_EQ(sent, row.m_LastPacket);
    }
}

TEST(NetInputsTest, SeveralPlayersReadBackWithTheirChangedInputsOnly)
{
    CNetInputSender sender;
    Corvath::NetPacket packet;
    NetInputValues second{};
    second[3] = -0.5f;
    second[17] = 1.0f;
    EXPECT_TRUE(sender.WritePlayer(packet, 0, Only(0, 0.07f)));
    // Inputs at rest equal the sender's starting values, so slot 1 gets no record at all, not one
    // with an empty mask.
    EXPECT_FALSE(sender.WritePlayer(packet, 1, NetInputValues{}));
    EXPECT_TRUE(sender.WritePlayer(packet, 3, second));
    // Slots run from 0 to 3; slot 4 is refused and must leave no bytes in the shared packet.
    EXPECT_FALSE(sender.WritePlayer(packet, 4, second));
    packet.WriteUint8(kNetInputsEnd);
    EXPECT_EQ(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()),
              (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x03, 0x08, 0x00, 0x02, 0x00, 0xC1, 0x7E, 0xFF}));

    Corvath::NetPacket received(Bytes(packet.GetBytes().begin(), packet.GetBytes().end()));
    const auto players = ReadInputs(received);
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0].m_Slot, 0);
    EXPECT_EQ((*players)[0].m_Mask, 1u);
    // One step of the byte is 1/126, about 0.0079, so cutting to a whole step stays within 0.008:
    // 8/126 reads as 0.0635.
    EXPECT_NEAR((*players)[0].m_Values[0], 0.07f, 0.008f);
    EXPECT_EQ((*players)[1].m_Slot, 3);
    EXPECT_EQ((*players)[1].m_Mask, (1u << 3) | (1u << 17));
    EXPECT_NEAR((*players)[1].m_Values[3], -0.5f, 0.008f);
    EXPECT_NEAR((*players)[1].m_Values[17], 1.0f, 0.008f);
}

TEST(NetInputsTest, BytesBeyondWhatTheWriterMakesReadAsTheEnds)
{
    // The writer makes -126 to 126; a peer's 127 and -128 still read within [-1, 1].
    Corvath::NetPacket packet(Bytes{0x02, 0x03, 0x00, 0x00, 0x00, 0x7F, 0x80, 0xFF});
    const auto players = ReadInputs(packet);
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 1u);
    EXPECT_EQ((*players)[0].m_Values[0], 1.0f);
    EXPECT_EQ((*players)[0].m_Values[1], -1.0f);
}

TEST(NetInputsTest, TheReaderRefusesPayloadsOurWriterNeverMakes)
{
    // In "a value missing" the mask 0x03 asks for two values, so 0xFF is taken as the second one
    // and no end byte is left.
    const struct
    {
        const char* m_Name;
        Bytes m_Bytes;
    } rows[] = {
        {"no end byte", {0x00, 0x01, 0x00, 0x00, 0x00, 0x08}},
        {"a slot beyond the four", {0x04, 0x01, 0x00, 0x00, 0x00, 0x08, 0xFF}},
        {"a slot twice", {0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0xFF}},
        {"a value missing", {0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0xFF}},
        {"an empty mask", {0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},
        {"bytes after the end", {0xFF, 0x00}},
        {"a mask cut short", {0x00, 0x01, 0x00}},
        {"nothing", {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(ReadInputs(packet).has_value());
    }
    // The end byte alone is a valid message from no players: an empty list, unlike the missing
    // result of a refusal.
    Corvath::NetPacket none(Bytes{0xFF});
    const auto nobody = ReadInputs(none);
    ASSERT_TRUE(nobody.has_value());
    EXPECT_TRUE(nobody->empty());
}

} // namespace

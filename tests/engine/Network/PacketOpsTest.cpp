/*
 * Checks how packets are framed for sending, compressed when large, and restored on receipt. An
 * image is two length bytes, a two-byte id and the payload; finalising fills in the length and may
 * replace the rest with a marker, a size field and a zlib stream. Decompressing turns such a frame
 * back into the image and leaves the cursor at the id. Comparisons with the built image skip its
 * first two bytes, since finalising writes the length there.
 */
#include "PacketFramingTestSupport.h"

#include "Network/PacketOps.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace Corvath::test
{

namespace
{

TEST(PacketOpsTest, TheHandshakeFrameIsLaidOutByteForByte)
{
    NetPacketRef packet = PacketOps::NewPacket(0x0000, 20);
    packet->WriteUint32(0xAA55FE1C);
    packet->WriteUint32(0x01000703);
    for (int i = 0; i < 12; ++i)
    {
        packet->WriteUint8(0);
    }
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    // The length 0x0016 is 22, the id plus 20 payload bytes, and is big-endian. The payload
    // integers are little-endian, so 0xAA55FE1C is sent as 1C FE 55 AA.
    Bytes golden{0x00, 0x16, 0x00, 0x00, 0x1C, 0xFE, 0x55, 0xAA, 0x03, 0x07, 0x00, 0x01};
    golden.resize(24, 0);
    EXPECT_EQ(BytesOf(*packet), golden);
}

TEST(PacketOpsTest, AnImageOf256BytesGoesUncompressed)
{
    // 252 payload bytes plus 4 for the length and id make 256, the largest image that is sent as
    // it is. Its length field is 254, or 0x00FE.
    NetPacketRef packet = PatternPacket(0x0123, 252);
    const Bytes built = BytesOf(*packet);
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    const Bytes sent = BytesOf(*packet);
    ASSERT_EQ(sent.size(), 256u);
    EXPECT_EQ(sent[0], 0x00);
    EXPECT_EQ(sent[1], 0xFE);
    EXPECT_TRUE(std::equal(sent.begin() + 2, sent.end(), built.begin() + 2));
}

TEST(PacketOpsTest, AnImageOf257BytesGoesAsTheMarkerTheShiftedSizeAndAZlibStreamOfTheImage)
{
    NetPacketRef packet = PatternPacket(0x0123, 253);
    const Bytes built = BytesOf(*packet);
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    const Bytes sent = BytesOf(*packet);
    ASSERT_GT(sent.size(), 6u);
    EXPECT_EQ((sent[0] << 8 | sent[1]) + 2u, sent.size());
    // The marker FF FF stands where the id would be. The size field is the image size shifted
    // right by eight, little-endian: 257 >> 8 is 1, sent as 01 00.
    EXPECT_EQ(Bytes(sent.begin() + 2, sent.begin() + 6), (Bytes{0xFF, 0xFF, 0x01, 0x00}));
    // The shifted size loses the low eight bits, so the buffer is rounded up: (1 + 2) * 256 = 768
    // bytes, enough for 257. The true size comes from what zlib produces.
    Bytes inflated(((257 >> 8) + 2) * 256);
    uLongf produced = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &produced, sent.data() + 6, static_cast<uLong>(sent.size() - 6)),
              Z_OK);
    inflated.resize(produced);
    EXPECT_EQ(Bytes(inflated.begin() + 2, inflated.end()), Bytes(built.begin() + 2, built.end()));
}

TEST(PacketOpsTest, EveryCompressedImageInflatesBackIntoItsSizedBuffer)
{
    // 511 and 512 lie on either side of a step in the size field, 1 and 2. 65536 gives 256, which
    // needs the field's second byte.
    for (const size_t image : {257u, 511u, 512u, 4096u, 40000u, 65536u})
    {
        SCOPED_TRACE(image);
        NetPacketRef packet = PatternPacket(0x0042, image - 4, static_cast<uint8_t>(image));
        const Bytes built = BytesOf(*packet);
        ASSERT_TRUE(PacketOps::Finalize(*packet));
        NetPacket received(BytesOf(*packet));
        ASSERT_TRUE(DecompressPacket(received));
        EXPECT_EQ(received.GetSize(), image);
        EXPECT_EQ(received.GetCursor(), PacketOps::kHeaderReserve);
        EXPECT_TRUE(std::equal(built.begin() + 2, built.end(), received.GetBytes().begin() + 2));
    }
}

TEST(PacketOpsTest, AnImageItsSenderCompressedIsFinalisedWithoutASecondCompression)
{
    // Small, and random enough that the compressed form stays above the compression threshold.
    for (const size_t payload : {4u, 252u, 2000u})
    {
        SCOPED_TRACE(payload);
        NetPacketRef packet = PacketOps::NewPacket(0x0051, payload);
        uint32_t state = 12345;
        for (size_t i = 0; i < payload; ++i)
        {
            state = state * 1103515245u + 12345u;
            packet->WriteUint8(static_cast<uint8_t>(state >> 16));
        }
        const Bytes built = BytesOf(*packet);
        ASSERT_TRUE(CompressPacket(*packet));
        // Finalising must recognise the marker and just fill in the length. The form made from
        // 2,000 random bytes is still above 256, so going by size alone would compress it again,
        // and the single decompression below would not give back the image.
        ASSERT_TRUE(PacketOps::Finalize(*packet));
        const Bytes sent = BytesOf(*packet);
        EXPECT_EQ(sent[0] << 8 | sent[1], static_cast<int>(sent.size() - 2));
        NetPacket received(sent);
        ASSERT_TRUE(DecompressPacket(received));
        ASSERT_EQ(received.GetSize(), built.size());
        EXPECT_TRUE(std::equal(built.begin() + 2, built.end(), received.GetBytes().begin() + 2));
    }
}

// The 604-byte image is compressed by the first call. The second must leave the finished frame
// alone rather than wrap it again.
TEST(PacketOpsTest, FinalizingTwiceWritesThePacketOnce)
{
    NetPacketRef packet = PatternPacket(0x0007, 600);
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    const Bytes once = BytesOf(*packet);
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    EXPECT_EQ(BytesOf(*packet), once);
}

struct RefusedSendCase
{
    const char* m_Name;
    size_t m_Payload;
};

class PacketOpsRefusedSendTest : public ::testing::TestWithParam<RefusedSendCase>
{
};

TEST_P(PacketOpsRefusedSendTest, AnImageTheFrameCannotCarryIsRefused)
{
    // The length and id add 4 bytes, so a payload of kMaxImage - 3 gives an image of kMaxImage +
    // 1. A refused packet stays unfinalised.
    NetPacketRef packet = PatternPacket(0x0001, GetParam().m_Payload);
    EXPECT_FALSE(PacketOps::Finalize(*packet));
    EXPECT_FALSE(packet->IsFinalized());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PacketOpsRefusedSendTest,
                         ::testing::Values(RefusedSendCase{"OneByteAboveTheLimit", PacketOps::kMaxImage - 3},
                                           RefusedSendCase{"FarAboveTheLimit", 200000}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST(PacketOpsTest, AnIncompressibleImageTooLargeForTheCompressedFrameGoesUncompressed)
{
    NetPacketRef packet = PacketOps::NewPacket(0x0009, PacketOps::kMaxImage);
    uint32_t state = 12345;
    // The loop goes by the packet's size, which includes the length and id, so the image ends at
    // exactly the limit.
    while (packet->GetSize() < PacketOps::kMaxImage)
    {
        state = state * 1103515245u + 12345u;
        // Takes the top byte of the state, since the low bits of a generator modulo a power of two
        // repeat after short periods and could be compressed.
        packet->WriteUint8(static_cast<uint8_t>(state >> 24));
    }
    const Bytes built = BytesOf(*packet);
    // zlib cannot shrink this data, and the marker and size field add to it, so the compressed
    // frame would exceed what the 16-bit length can state. The plain image still fits.
    ASSERT_TRUE(PacketOps::Finalize(*packet));
    const Bytes sent = BytesOf(*packet);
    ASSERT_EQ(sent.size(), built.size());
    EXPECT_EQ((sent[0] << 8 | sent[1]) + 2u, sent.size());
    EXPECT_TRUE(std::equal(sent.begin() + 2, sent.end(), built.begin() + 2));
}

struct InflateCase
{
    const char* m_Name;
    Bytes m_Frame;
};

// Compressed frames that a hostile peer may send.
std::vector<InflateCase> RefusedInflateCases()
{
    // Sent with a size field of 0xFFFF, which by itself would allow about 16 MB, so a separate cap
    // has to refuse it.
    const Bytes big(70000, 0x11);
    // Three bytes cannot hold the two length bytes and the two id bytes.
    Bytes small{0x00, 0x00, 0x01};
    // Bytes 2 and 3 hold the marker, so the inflated image would itself claim to be compressed.
    Bytes recompressed{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    Bytes fine(300, 0x22);
    fine[2] = 0x05;
    fine[3] = 0x00;
    // With a size field of 0 the buffer is (0 + 2) * 256 = 512 bytes, too small for these 600.
    Bytes tooLongForItsField(600, 0x44);
    Bytes truncated = CompressedFrame(fine, 1);
    // A zlib stream ends in a four-byte checksum. Cutting three bytes leaves the compressed data
    // whole but the checksum incomplete.
    truncated.resize(truncated.size() - 3);
    // In NotAStream the length is right, but 0x12 does not name the deflate method, so zlib
    // rejects the header. NoStreamAtAll ends right after the marker, before a size field.
    return {
        {"LargerThanTheCapWhateverTheSizeFieldSays", CompressedFrame(big, 0xFFFF)},
        {"LargerThanItsSizeFieldAllows", CompressedFrame(tooLongForItsField, 0)},
        {"ShorterThanTheLengthAndId", CompressedFrame(small, 0)},
        {"ACompressedImageInside", CompressedFrame(recompressed, 0)},
        {"BytesAfterTheStream", CompressedFrame(fine, 1, {0x00, 0x01})},
        {"TruncatedStream", truncated},
        {"NotAStream", Bytes{0x00, 0x08, 0xFF, 0xFF, 0x01, 0x00, 0x12, 0x34, 0x56, 0x78}},
        {"NoStreamAtAll", Bytes{0x00, 0x02, 0xFF, 0xFF}},
    };
}

class PacketOpsRefusedInflateTest : public ::testing::TestWithParam<InflateCase>
{
};

TEST_P(PacketOpsRefusedInflateTest, AHostileCompressedImageIsRefusedAndThePacketLeftAsItCame)
{
    NetPacket packet(GetParam().m_Frame);
    EXPECT_FALSE(DecompressPacket(packet));
    // A refused packet must keep its bytes, so inflation may not write over the frame before it is
    // known to succeed.
    EXPECT_EQ(BytesOf(packet), GetParam().m_Frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, PacketOpsRefusedInflateTest, ::testing::ValuesIn(RefusedInflateCases()),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST(PacketOpsTest, AnImageInflatesIntoTheBytesItHasNotTheBufferItsSizeFieldAllows)
{
    Bytes image(300, 0x33);
    image[2] = 0x10;
    image[3] = 0x00;
    // A size field of 9 allows (9 + 2) * 256 = 2,816 bytes, while the stream yields 300. The
    // packet must take the size produced, or a reader would run on into unused space.
    NetPacket packet(CompressedFrame(image, 9));
    ASSERT_TRUE(DecompressPacket(packet));
    EXPECT_EQ(packet.GetSize(), image.size());
    uint16_t id = 0;
    ASSERT_TRUE(packet.ReadUint16(id));
    EXPECT_EQ(id, 0x0010);
}

} // namespace

} // namespace Corvath::test

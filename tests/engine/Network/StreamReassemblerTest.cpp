/*
 * Feeds hand-built byte streams to a StreamReassembler, without a socket, and checks the packets
 * it hands on. A stream is joined from frames and cut into reads of chosen sizes, each in a
 * receive block of its own, so that a packet can be split at a precise byte. Besides content and
 * order, the tests check whether a packet points into its block or has its own memory. The
 * malformed streams show that a fault ends delivery for good, even when good frames follow.
 */
#include "PacketFramingTestSupport.h"

#include "Network/StreamReassembler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace Corvath::test
{

namespace
{

// An uncompressed frame of any size, as a peer may send it.
Bytes RawFrame(uint16_t id, size_t payload, uint8_t seed)
{
    // The length counts the id and payload but not its own two bytes, and goes high byte first,
    // while the id goes low byte first. RawFrame(0x0102, 10, 1) therefore starts 00 0C 02 01. A
    // payload above 65533 bytes would not fit the 16-bit length.
    const size_t length = payload + 2;
    Bytes frame(2 + length);
    frame[0] = static_cast<uint8_t>(length >> 8);
    frame[1] = static_cast<uint8_t>(length);
    frame[2] = static_cast<uint8_t>(id);
    frame[3] = static_cast<uint8_t>(id >> 8);
    for (size_t i = 0; i < payload; ++i)
    {
        // The bytes vary with position and seed, so a shifted, repeated or swapped piece shows up
        // in the comparison.
        frame[4 + i] = static_cast<uint8_t>(seed ^ (i * 13));
    }
    return frame;
}

// Each packet the reassembler hands on: its image from the id on, and whether it shares a block.
struct Delivered
{
    Bytes m_FromId;
    // True when the packet still refers to the receive block it came in, false when its bytes are
    // in memory of its own.
    bool m_Shared;
};

// Feeds the stream in reads of the given sizes (the last read takes the rest), each into its own block.
bool FeedInReads(StreamReassembler& reassembler, const Bytes& stream, const std::vector<size_t>& reads,
                 std::vector<Delivered>& delivered)
{
    const auto deliver = [&](NetPacketRef packet)
    {
        // A packet is handed on with its cursor at the id, ready for the receiver to read.
        EXPECT_EQ(packet->GetCursor(), PacketOps::kHeaderReserve);
        const auto bytes = packet->GetBytes();
        delivered.push_back({Bytes(bytes.begin() + 2, bytes.end()), packet->SharedBlock() != nullptr});
    };
    size_t at = 0;
    bool wellFormed = true;
    for (size_t i = 0; at < stream.size() && wellFormed; ++i)
    {
        // Past the end of the list a read takes what is left, so an empty list means one read of
        // the whole stream. A 40000-byte frame with nine reads of 4000 leaves 4000 for a tenth.
        // What is left has to fit in one block.
        const size_t size = std::min(i < reads.size() ? reads[i] : stream.size() - at, stream.size() - at);
        platform::net::ReceiveBlock* const block = platform::net::ReceiveBlock::Create();
        EXPECT_LE(size, block->Capacity());
        std::memcpy(block->Data(), stream.data() + at, size);
        wellFormed = reassembler.Feed(*block, static_cast<uint32_t>(size), deliver);
        // The block is released right after each read, so a packet that shares it, or a partial
        // one waiting for more, can't count on this reference.
        block->Release();
        at += size;
    }
    return wellFormed;
}

Bytes Concatenated(const std::vector<Bytes>& frames)
{
    Bytes stream;
    for (const Bytes& frame : frames)
    {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

Bytes FromId(const Bytes& image)
{
    // The prefix is left out of comparisons. In the image built for the compressed cases those two
    // bytes are plain filler, not a length.
    return Bytes(image.begin() + 2, image.end());
}

struct ReassemblyCase
{
    const char* m_Name;
    std::vector<Bytes> m_Frames;
    std::vector<size_t> m_Reads;
    // What comes out, from the id on; an empty list means the frames' own bytes.
    std::vector<Bytes> m_Expected;
    std::vector<bool> m_Shared;
};

std::vector<ReassemblyCase> ReassemblyCases()
{
    const Bytes image(3000, 0x5C);
    // Bytes 2 and 3 hold the id, 0x0021 with the low byte first. The second argument of
    // CompressedFrame is the image size shifted right by 8, here 3000 >> 8 = 11.
    Bytes compressedImage = image;
    compressedImage[2] = 0x21;
    compressedImage[3] = 0x00;
    const Bytes compressed = CompressedFrame(compressedImage, compressedImage.size() >> 8);
    // A packet is expected to share its block when it is uncompressed and lies within one read. In
    // the row with a read of 1000, the frames take 24 and 3004 bytes: the first fits and the
    // second has only 976 bytes there, so the flags are true and false. With a read of 35, the
    // first frame takes 34 and the read ends between the two length bytes of the second.
    return {
        {"LengthPrefixSplitOverTwoReads", {RawFrame(0x0102, 10, 1)}, {1}, {}, {false}},
        {"ThreePacketsInOneRead",
         {RawFrame(0x0001, 0, 1), RawFrame(0x0002, 100, 2), RawFrame(0x0003, 1000, 3)},
         {},
         {},
         {true, true, true}},
        {"FortyThousandBytesOverTenReads",
         {RawFrame(0x0040, 39996, 4)},
         {4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000},
         {},
         {false}},
        {"TheLastPacketOfAReadCompletedByTheNext",
         {RawFrame(0x0011, 20, 5), RawFrame(0x0012, 3000, 6)},
         {1000},
         {},
         {true, false}},
        {"ALengthPrefixEndingARead",
         {RawFrame(0x0031, 30, 7), RawFrame(0x0032, 30, 8)},
         {35},
         {},
         {true, false}},
        {"ACompressedPacketInflated", {compressed}, {}, {FromId(compressedImage)}, {false}},
        {"ACompressedPacketOverThreeReads",
         {compressed, RawFrame(0x0033, 3, 9)},
         {5, 3},
         {FromId(compressedImage), FromId(RawFrame(0x0033, 3, 9))},
         {false, true}},
    };
}

class StreamReassemblyTest : public ::testing::TestWithParam<ReassemblyCase>
{
};

TEST_P(StreamReassemblyTest, EachPacketComesOutWholeInOrder)
{
    const ReassemblyCase& row = GetParam();
    StreamReassembler reassembler;
    std::vector<Delivered> delivered;
    ASSERT_TRUE(FeedInReads(reassembler, Concatenated(row.m_Frames), row.m_Reads, delivered));
    std::vector<Bytes> expected = row.m_Expected;
    // The compressed rows have to list their output, because what comes out differs from the bytes
    // of the frame.
    if (expected.empty())
    {
        for (const Bytes& frame : row.m_Frames)
        {
            expected.push_back(FromId(frame));
        }
    }
    ASSERT_EQ(delivered.size(), expected.size());
    for (size_t i = 0; i < delivered.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(delivered[i].m_FromId, expected[i]);
        EXPECT_EQ(delivered[i].m_Shared, row.m_Shared[i]);
    }
    // The stream ended on a frame boundary, so no part of a packet may be left waiting.
    EXPECT_EQ(reassembler.PendingBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamReassemblyTest, ::testing::ValuesIn(ReassemblyCases()),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST(StreamReassemblerTest, PacketsInsideOneBlockPointIntoIt)
{
    const Bytes stream = Concatenated({RawFrame(0x0001, 8, 1), RawFrame(0x0002, 8, 2)});
    platform::net::ReceiveBlock* const block = platform::net::ReceiveBlock::Create();
    std::memcpy(block->Data(), stream.data(), stream.size());
    std::vector<NetPacketRef> packets;
    StreamReassembler reassembler;
    ASSERT_TRUE(reassembler.Feed(*block, static_cast<uint32_t>(stream.size()),
                                 [&](NetPacketRef packet) { packets.push_back(std::move(packet)); }));
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0]->GetBytes().data(), block->Data());
    // The first frame takes 2 bytes of length, 2 of id and 8 of payload, so the second starts at
    // 12. Equal addresses prove that nothing was copied.
    EXPECT_EQ(packets[1]->GetBytes().data(), block->Data() + 12);
    block->Release();
    // The packets keep the block alive.
    EXPECT_EQ(packets[1]->GetBytes()[2], 0x02);
}

struct MalformedCase
{
    const char* m_Name;
    Bytes m_Bad;
};

class StreamMalformedTest : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(StreamMalformedTest, AMalformedPacketEndsTheStreamAfterTheGoodOnesBefore)
{
    const Bytes good = RawFrame(0x0005, 4, 1);
    // The good frame after the bad one is well formed and arrives in the same read, yet it must
    // not be delivered.
    Bytes stream = Concatenated({good, GetParam().m_Bad, good});
    StreamReassembler reassembler;
    std::vector<Delivered> delivered;
    EXPECT_FALSE(FeedInReads(reassembler, stream, {}, delivered));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].m_FromId, FromId(good));
    // What was buffered is dropped with the fault, including the bytes that came after it.
    EXPECT_EQ(reassembler.PendingBytes(), 0u);
    // Nothing is delivered after the fault, however much arrives.
    EXPECT_FALSE(FeedInReads(reassembler, good, {}, delivered));
    EXPECT_EQ(delivered.size(), 1u);
}

// Lengths 0 and 1 can't hold an id. The third frame's length is right, 6 for the bytes after it,
// but its data does not inflate. In the last, 66000 zeros shrink to a small frame that passes as
// input and breaks the limit only on inflating.
INSTANTIATE_TEST_SUITE_P(
    Faults, StreamMalformedTest,
    ::testing::Values(MalformedCase{"LengthZero", Bytes{0x00, 0x00}},
                      MalformedCase{"LengthOne", Bytes{0x00, 0x01, 0x07}},
                      MalformedCase{"CompressedThatDoesNotInflate",
                                    Bytes{0x00, 0x06, 0xFF, 0xFF, 0x01, 0x00, 0xDE, 0xAD}},
                      MalformedCase{"CompressedBeyondTheCap", CompressedFrame(Bytes(66000, 0), 0xFFFF)}),
    [](const auto& info) { return std::string(info.param.m_Name); });

} // namespace

} // namespace Corvath::test

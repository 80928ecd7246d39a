/*
 * Checks Ogg Vorbis decoding on streams the fixtures encode in memory, so expected sizes follow
 * from rate, channels and length. A decoder is opened on a byte string that outlives it, then read
 * in blocks with FillBlock or in one go with DecodeAll, from the start or after SeekTime. Bad
 * input is covered both before the open, which must refuse it, and behind intact headers, where
 * reading must come to an end. The last test calls the memory source's seek, tell and read
 * functions directly, without a decoder.
 */
#include "SoundFixtures.h"

#include "Sound/OggDecoder.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

using Corvath::COggDecoder;

// The pointer refers into the string itself, so it is good only while that string lives and is not
// changed.
const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

TEST(OggDecoder, DecodesMonoAndStereoAtTheirOwnRate)
{
    struct Case
    {
        int channels;
        int rate;
        int format;
    };
    for (const Case& c : {Case{1, 11025, AL_FORMAT_MONO16}, Case{2, 48000, AL_FORMAT_STEREO16}})
    {
        const std::string ogg = MakeOggTone(c.rate, c.channels, 0.5);
        COggDecoder decoder;
        ASSERT_TRUE(decoder.OpenMemory(Bytes(ogg), ogg.size()));
        EXPECT_EQ(decoder.Channels(), c.channels);
        EXPECT_EQ(decoder.Rate(), c.rate);
        EXPECT_EQ(decoder.AlFormat(), c.format);
        const auto samples = decoder.DecodeAll();
        ASSERT_TRUE(samples.has_value());
        // Integer division matches the truncation in ToneSamples: half a second at 11025 Hz is
        // 5512 frames, so 11024 bytes in mono; 48000 Hz stereo gives 24000 * 2 * 2 = 96000.
        EXPECT_EQ(samples->size(), static_cast<size_t>(c.rate / 2 * c.channels * 2));
    }
}

TEST(OggDecoder, FillBlockStopsAtTheBlockAndAtTheEnd)
{
    const std::string ogg = MakeOggTone(22050, 1, 1.0);
    COggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(Bytes(ogg), ogg.size()));
    std::vector<uint8_t> block(32768);
    EXPECT_EQ(decoder.FillBlock(block.data(), block.size()), 32768u);
    // One second of mono is 22050 * 2 = 44100 bytes, so the second block is filled only to 11332
    // bytes and the third gets nothing.
    EXPECT_EQ(decoder.FillBlock(block.data(), block.size()), 44100u - 32768u);
    EXPECT_EQ(decoder.FillBlock(block.data(), block.size()), 0u);
}

TEST(OggDecoder, RefusesWhatIsNotOggVorbis)
{
    // The last input is a real stream cut to 60 bytes, before its comment and codebook headers are
    // complete; a correct beginning alone must not count as open.
    for (const std::string& bytes : {std::string(), std::string("OggS"), std::string(4096, 'x'),
                                     MakeOggTone(22050, 1, 0.2).substr(0, 60)})
    {
        COggDecoder decoder;
        EXPECT_FALSE(decoder.OpenMemory(Bytes(bytes), bytes.size())) << bytes.size();
        EXPECT_FALSE(decoder.IsOpen());
        std::vector<uint8_t> block(64);
        EXPECT_EQ(decoder.FillBlock(block.data(), block.size()), 0u);
        EXPECT_FALSE(decoder.DecodeAll().has_value());
    }
}

TEST(OggDecoder, ATruncatedStreamEndsEarlyAndADamagedOneEndsItsRefill)
{
    const std::string ogg = MakeOggTone(22050, 2, 1.0);
    std::string damaged = ogg;
    ASSERT_NE(FirstAudioPage(ogg), std::string::npos);
    // The damage starts 100 bytes into the first audio page, which leaves the header pages intact
    // so that the open still succeeds. XOR with a nonzero value changes each byte it touches.
    for (size_t i = FirstAudioPage(ogg) + 100; i < ogg.size(); i += 3)
    {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    const size_t audioBytes = ogg.size() - FirstAudioPage(ogg);
    for (const std::string& bytes : {ogg.substr(0, FirstAudioPage(ogg) + audioBytes / 2), damaged})
    {
        COggDecoder decoder;
        ASSERT_TRUE(decoder.OpenMemory(Bytes(bytes), bytes.size()));
        std::vector<uint8_t> block(32768);
        size_t total = 0;
        int refills = 0;
        // Starting at 1 lets the loop run at least once. The cap turns a decoder that never
        // answers 0 into a failed expectation instead of a test that hangs.
        for (size_t got = 1; got != 0 && refills < 100; ++refills)
        {
            got = decoder.FillBlock(block.data(), block.size());
            total += got;
        }
        EXPECT_LT(refills, 100);
        // The undamaged second of stereo would be 22050 frames of 4 bytes, 88200 in all; both
        // inputs must give less.
        EXPECT_LT(total, 22050u * 4u);
    }
}

TEST(OggDecoder, SeeksInTime)
{
    const std::string ogg = MakeOggTone(22050, 1, 1.0);
    COggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(Bytes(ogg), ogg.size()));
    ASSERT_TRUE(decoder.SeekTime(0.5));
    const auto rest = decoder.DecodeAll();
    ASSERT_TRUE(rest.has_value());
    // Half of the 44100 bytes are left after the seek: 11025 frames of 2 bytes.
    EXPECT_EQ(rest->size(), 22050u);
    EXPECT_FALSE(decoder.SeekTime(-1.0));
}

TEST(OggMemorySource, SeeksStayInsideTheDataAndReadsTakeWhatIsLeft)
{
    const std::string bytes = "0123456789";
    struct Case
    {
        size_t from;
        ogg_int64_t offset;
        int origin;
        int result;
        size_t position;
    };
    // Targets past the end are clamped to 10 and succeed, while targets before the start and the
    // unknown origin 7 answer -1 and leave the position at 5. From 5, SEEK_CUR with -5 reaches 0
    // but -6 is refused. The INT64 extremes check that adding the offset to the base does not
    // overflow.
    const Case cases[] = {
        {5, 3, SEEK_SET, 0, 3},          {5, 20, SEEK_SET, 0, 10}, {5, -1, SEEK_SET, -1, 5},
        {5, 2, SEEK_CUR, 0, 7},          {5, 9, SEEK_CUR, 0, 10},  {5, -5, SEEK_CUR, 0, 0},
        {5, -6, SEEK_CUR, -1, 5},        {5, -4, SEEK_END, 0, 6},  {5, 4, SEEK_END, 0, 10},
        {5, -11, SEEK_END, -1, 5},       {5, 0, 7, -1, 5},         {5, INT64_MAX, SEEK_END, 0, 10},
        {5, INT64_MIN, SEEK_CUR, -1, 5},
    };
    for (const Case& c : cases)
    {
        Corvath::SOggMemorySource memory{Bytes(bytes), bytes.size(), c.from};
        EXPECT_EQ(Corvath::SeekOggMemory(&memory, c.offset, c.origin), c.result)
            << c.offset << " " << c.origin;
        EXPECT_EQ(memory.position, c.position) << c.offset << " " << c.origin;
        EXPECT_EQ(Corvath::TellOggMemory(&memory), static_cast<long>(c.position));
    }

    Corvath::SOggMemorySource memory{Bytes(bytes), bytes.size(), 7};
    char out[16] = {};
    // Three bytes are left from position 7, so three of the eight are read; the zeroed array ends
    // the string after them.
    EXPECT_EQ(Corvath::ReadOggMemory(out, 1, 8, &memory), 3u);
    EXPECT_STREQ(out, "789");
    EXPECT_EQ(Corvath::ReadOggMemory(out, 1, 8, &memory), 0u);
    memory.position = 0;
    // Size times count does not fit in size_t here. The read must still stop at the ten bytes
    // left, and the result counts bytes rather than whole items.
    EXPECT_EQ(Corvath::ReadOggMemory(out, SIZE_MAX, 2, &memory), 10u);
}

} // namespace

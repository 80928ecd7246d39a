/*
 * Checks that metadata can be cut out of JPEG bytes without touching what the decoder needs, and
 * that a file with a broken Exif block still decodes. Small helpers assemble files from byte
 * lists, marker segments and a picture encoded by FreeImage. One group of tests compares a real
 * file with a copy carrying added metadata; the other walks handmade marker sequences, where the
 * expected result is either the kept bytes or a refusal.
 */
#include "Graphics/JpegMetadata.h"
#include "Graphics/ImageDecoder.h"

#include "TextureTestImages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::byte>;

Bytes Of(const std::initializer_list<int> values)
{
    Bytes bytes;
    for (const int value : values)
    {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

Bytes Of(const std::string& text)
{
    const auto bytes = std::as_bytes(std::span(text));
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Joined(const std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
    {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Builds 0xFF, the marker, a big-endian length and the payload. The length counts its own two
// bytes but not the marker, so a payload of 1, 2 under 0xDA becomes FF DA 00 04 01 02.
Bytes Segment(const int marker, const Bytes& payload)
{
    const size_t length = payload.size() + 2;
    return Joined(
        {Of({0xFF, marker, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)}), payload});
}

// An Exif block whose first directory claims 65535 entries that are not there.
Bytes DamagedExif()
{
    return Joined({Of(std::string("Exif\0\0II*\0", 10)), Of({8, 0, 0, 0, 0xFF, 0xFF})});
}

// A small JPEG file as FreeImage writes it, and the same file carrying metadata of every kind.
struct JpegPair
{
    Bytes plain;
    Bytes withMetadata;
};

JpegPair MakeJpegPair()
{
    const Bytes plain = Of(EncodeImage(MakeImage(16, 8, 24, QuartersOf(16, 8)).get(), FIF_JPEG));
    // The first two bytes are the start-of-image marker, which has to stay in front; the added
    // segments go directly behind it.
    const Bytes startOfImage(plain.begin(), plain.begin() + 2);
    const Bytes rest(plain.begin() + 2, plain.end());
    return {plain, Joined({startOfImage, Segment(0xE1, DamagedExif()), Segment(0xFE, Of("made by hand")),
                           Segment(0xE2, Of("ICC_PROFILE")), Segment(0xED, Of("Photoshop 3.0")), rest})};
}

TEST(JpegMetadata, DropsEveryMetadataSegmentAndNothingElse)
{
    const JpegPair jpeg = MakeJpegPair();
    ASSERT_GT(jpeg.plain.size(), 2u);
    // The plain file goes through the same function, so the two results can be compared even if
    // the encoder wrote something that is dropped.
    const std::optional<Bytes> plain = Corvath::WithoutJpegMetadata(jpeg.plain);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Corvath::WithoutJpegMetadata(jpeg.withMetadata), plain);
}

TEST(ImageDecoder, AJpegWithDamagedExifLoadsItsPixels)
{
    const JpegPair jpeg = MakeJpegPair();
    const Corvath::ImagePtr expected = Corvath::DecodeImage(jpeg.plain, "plain.jpg");
    const Corvath::ImagePtr image = Corvath::DecodeImage(jpeg.withMetadata, "exif.jpg");
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(image.get()), 16u);
    ASSERT_EQ(FreeImage_GetHeight(image.get()), 8u);
    for (unsigned row = 0; row < 8; ++row)
    {
        // Decoded rows hold 16 pixels of 4 bytes. The plain file's picture is the reference, so
        // JPEG loss affects both sides alike.
        EXPECT_EQ(std::memcmp(FreeImage_GetScanLine(image.get(), static_cast<int>(row)),
                              FreeImage_GetScanLine(expected.get(), static_cast<int>(row)), 16 * 4),
                  0)
            << "row " << row;
    }
}

// One handmade file and what should remain of it; an empty optional means the file is refused as a
// whole.
struct Walk
{
    const char* name;
    Bytes file;
    std::optional<Bytes> kept;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes.
void PrintTo(const Walk& walk, std::ostream* out)
{
    *out << walk.name;
}

const Bytes kStart = Of({0xFF, 0xD8});
const Bytes kEnd = Of({0xFF, 0xD9});
// Only the scan's header. The compressed data follows it without a length, so its end has to be
// found by looking for the next real marker.
const Bytes kScan = Segment(0xDA, Of({1, 2}));

// Built from the constants above, which must stay defined before it. In a scan, FF 00 is a data
// byte and FF D3 a restart marker, so neither ends it. Among the refusals, the length 0x10 asks
// for 14 payload bytes where 1 is left, and a length of 1 cannot even cover its own two bytes.
const Walk kWalks[] = {
    {"StuffedZerosAndRestartsStayInTheScan",
     Joined({kStart, kScan, Of({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3}), kEnd}),
     Joined({kStart, kScan, Of({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3}), kEnd})},
    {"JfifAndAdobeSegmentsStay",
     Joined({kStart, Segment(0xE0, Of("JFIF")), Segment(0xEE, Of("Adobe")), kEnd}),
     Joined({kStart, Segment(0xE0, Of("JFIF")), Segment(0xEE, Of("Adobe")), kEnd})},
    {"MetadataBetweenScansGoes",
     Joined({kStart, kScan, Of({0x11}), Segment(0xE1, Of("Exif")), kScan, Of({0x22}), kEnd}),
     Joined({kStart, kScan, Of({0x11}), kScan, Of({0x22}), kEnd})},
    {"FillBytesAndWhatFollowsTheEndGo", Joined({kStart, Of({0xFF, 0xFF}), kEnd, Of({0x99, 0x99})}),
     Joined({kStart, kEnd})},
    {"DataEndingInsideAScanStays", Joined({kStart, kScan, Of({0x11, 0x22})}),
     Joined({kStart, kScan, Of({0x11, 0x22})})},
    {"NothingIsNoJpeg", Bytes{}, std::nullopt},
    {"NoStartMarker", kEnd, std::nullopt},
    {"ASegmentPastTheEnd", Joined({kStart, Of({0xFF, 0xE1, 0x00, 0x10, 0x01})}), std::nullopt},
    {"ALengthBelowItsOwnSize", Joined({kStart, Of({0xFF, 0xC4, 0x00, 0x01}), kEnd}), std::nullopt},
    {"ALengthCutShort", Joined({kStart, Of({0xFF, 0xC4, 0x00})}), std::nullopt},
    {"AMarkerCutShort", Joined({kStart, Of({0xFF})}), std::nullopt},
    {"BytesBetweenSegments", Joined({kStart, Of({0x12}), kEnd}), std::nullopt},
    {"AStuffedZeroBetweenSegments", Joined({kStart, Of({0xFF, 0x00}), kEnd}), std::nullopt},
};

class JpegMetadataWalk : public testing::TestWithParam<Walk>
{
};

TEST_P(JpegMetadataWalk, KeepsWhatTheDecoderNeeds)
{
    EXPECT_EQ(Corvath::WithoutJpegMetadata(GetParam().file), GetParam().kept);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Files, JpegMetadataWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& info)
                         { return std::string(info.param.name); });

} // namespace

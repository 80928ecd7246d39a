// Which image formats a texture file may come in, each decoded behind the same checks as PNG.

#include "Graphics/ImageHeaderSize.h"

#include "TextureTestImages.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

namespace
{

struct SFormatCase
{
    const char* name;
    const char* fileName;
    FREE_IMAGE_FORMAT format;
    // How the 32-bit test picture becomes a bitmap that the format can store.
    FIBITMAP* (*storable)(FIBITMAP*);
};

FIBITMAP* As24Bits(FIBITMAP* image)
{
    return FreeImage_ConvertTo24Bits(image);
}

FIBITMAP* AsPalette(FIBITMAP* image)
{
    const Corvath::ImagePtr opaque(FreeImage_ConvertTo24Bits(image));
    return FreeImage_ColorQuantize(opaque.get(), FIQ_WUQUANT);
}

FIBITMAP* AsFloats(FIBITMAP* image)
{
    return FreeImage_ConvertToRGBF(image);
}

class ImageFormatTest : public testing::TestWithParam<SFormatCase>
{
};

// The top-left quarter is red whatever the format keeps of the rest.
TEST_P(ImageFormatTest, AFileOfTheFormatDecodesIntoAnUprightPicture)
{
    const SFormatCase& c = GetParam();
    const Corvath::ImagePtr picture = MakeImage(8, 8, 32, QuartersOf(8, 8));
    const Corvath::ImagePtr storable(c.storable(picture.get()));
    ASSERT_NE(storable, nullptr);
    const std::string bytes = EncodeImage(storable.get(), c.format);
    ASSERT_FALSE(bytes.empty()) << "FreeImage cannot write this format";
    const Corvath::ImagePtr image = Corvath::DecodeImage(std::as_bytes(std::span(bytes)), c.fileName);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(image.get()), 32u);
    EXPECT_EQ(FreeImage_GetWidth(image.get()), 8u);
    EXPECT_EQ(FreeImage_GetHeight(image.get()), 8u);
    RGBQUAD topLeft{};
    ASSERT_TRUE(FreeImage_GetPixelColor(image.get(), 0, 7, &topLeft));
    EXPECT_GT(topLeft.rgbRed, 200);
    EXPECT_LT(topLeft.rgbGreen, 60);
    EXPECT_LT(topLeft.rgbBlue, 60);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest,
                         testing::Values(SFormatCase{"Gif", "a.gif", FIF_GIF, AsPalette},
                                         SFormatCase{"Tif", "a.tif", FIF_TIFF, As24Bits},
                                         SFormatCase{"Tiff", "a.TIFF", FIF_TIFF, As24Bits},
                                         SFormatCase{"Hdr", "a.hdr", FIF_HDR, AsFloats}),
                         [](const testing::TestParamInfo<SFormatCase>& info)
                         { return std::string(info.param.name); });

} // namespace

namespace
{

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text));
}

const std::string kGifScreen("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
// An image descriptor at 0, 0 of the given little-endian width and height bytes.
std::string GifImage(const char* size)
{
    return std::string("\x2C\0\0\0\0", 5) + std::string(size, 4) + std::string("\0", 1);
}

TEST(ImageHeaderSize, TheGifSizeIsTheFirstImagesAfterTheTablesAndExtensions)
{
    const struct
    {
        const char* what;
        std::string file;
        std::optional<Corvath::SImageSize> size;
    } cases[] = {
        {"an image right after the screen", kGifScreen + GifImage("\x05\x00\x03\x00"), {{5, 3}}},
        {"after a global table of two colours",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(6, '\0') +
             GifImage("\x88\x13\x01\x00"),
         {{5000, 1}}},
        {"after an extension of two sub-blocks",
         kGifScreen + std::string("\x21\xF9\x02\0\0\x01\0\0", 8) + GifImage("\x02\x00\x04\x00"),
         {{2, 4}}},
        {"an extension that runs past the end", kGifScreen + std::string("\x21\xF9\x40\0", 4), std::nullopt},
        {"a descriptor cut short", kGifScreen + std::string("\x2C\0\0\0", 4), std::nullopt},
        {"an unknown block", kGifScreen + std::string("\x3B", 1), std::nullopt},
        {"a screen cut short", std::string("GIF89a\x01\x00", 8), std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::optional<Corvath::SImageSize> size = Corvath::ReadGifSize(Bytes(c.file));
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size)
        {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
}

TEST(ImageHeaderSize, TheHdrSizeIsTheResolutionLineAfterTheHeader)
{
    const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";
    const struct
    {
        const char* what;
        std::string file;
        std::optional<Corvath::SImageSize> size;
    } cases[] = {
        {"rows first", header + "-Y 480 +X 640\n", {{640, 480}}},
        {"columns first", header + "+X 30 -Y 20\n", {{30, 20}}},
        {"one axis twice", header + "-Y 4 +Y 4\n", std::nullopt},
        {"no blank line", "#?RADIANCE\n-Y 4 +X 4\n", std::nullopt},
        {"a number too large", header + "-Y 99999999999 +X 4\n", std::nullopt},
        {"a line of text", header + "hello\n", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::optional<Corvath::SImageSize> size = Corvath::ReadHdrSize(Bytes(c.file));
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size)
        {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
}

// FreeImage's PSD decoder overruns its buffers on a damaged file like this one (a fuzzer's find): PSD stays
// refused, a sound file of it as well.
TEST(ImageFormat, PhotoshopFilesAreRefused)
{
    const std::string damaged(
        "8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x08\x00\x00\x00\x01\x12\x08\x00\x03"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\x00\x00\xff\xff\x00\x00\xff\xff"
        "\x00\x00\xff\xff\x00\x00\x00\x00\xff\xff\x00\x00\xff\xff\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff",
        75);
    EXPECT_EQ(Corvath::DecodeImage(Bytes(damaged), "damaged.psd"), nullptr);
    const std::string sound = EncodePsd(8, 8, QuartersOf(8, 8));
    EXPECT_EQ(Corvath::DecodeImage(Bytes(sound), "sound.psd"), nullptr);
}

// FreeImage's JNG decoder allocates what a chunk's length claims: 4 GB for a header of 0xFF bytes. JNG stays
// refused, a sound file of it as well.
TEST(ImageFormat, JngFilesAreRefused)
{
    const Corvath::ImagePtr picture = MakeImage(8, 8, 24, QuartersOf(8, 8));
    const std::string sound = EncodeImage(picture.get(), FIF_JNG);
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(Corvath::DecodeImage(Bytes(sound), "sound.jng"), nullptr);
    const std::string claimsTooMuch =
        std::string("\x8bJNG\r\n\x1a\n", 8) + std::string(61, '\xff') + std::string("JHDR\0\0\0\x04", 8);
    EXPECT_EQ(Corvath::DecodeImage(Bytes(claimsTooMuch), "damaged.jng"), nullptr);
}

// FreeImage cannot stop after these headers: the size read from them keeps a small file from making the
// decoder allocate for a huge picture.
TEST(ImageHeaderSize, AGifOrHdrFileDeclaringASideBeyondTheLimitIsRefused)
{
    const std::string gif =
        kGifScreen + GifImage("\x01\x10\x01\x00") + std::string("\x02\x02\x44\x01\0\x3B", 6);
    EXPECT_EQ(Corvath::DecodeImage(Bytes(gif), "wide.gif"), nullptr);
    const std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 4097\n" + std::string(64, '\x10');
    EXPECT_EQ(Corvath::DecodeImage(Bytes(hdr), "wide.hdr"), nullptr);
}

} // namespace

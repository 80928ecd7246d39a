/*
 * Encodes one small image and checks the header fields, the pixel bytes and the saved file. The
 * two readers put little-endian fields back together, so the header can be compared as numbers
 * while the pixels are compared as raw bytes. The file test uses the encoder itself as its
 * reference, so a wrong encoding shows only in the first two tests.
 */
#include "platform/gpu/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using namespace platform::gpu;

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The top byte is made unsigned before its shift, since a byte promotes to int and 0x80
    // shifted by 24 would reach the sign bit.
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

uint16_t Read16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Top row: red, green, blue; bottom row: white, black, grey.
const Image kImage{3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080}};

TEST(BitmapTest, IsA32BitBitmapOfTheImagesSize)
{
    const std::vector<uint8_t> bytes = EncodeBitmap(kImage);
    // 14 bytes of file header and 40 of info header make 54, and six pixels of four bytes bring
    // the total to 78.
    ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), 54u) << "pixel data offset";
    EXPECT_EQ(Read32(bytes, 14), 40u) << "info header size";
    EXPECT_EQ(Read32(bytes, 18), 3u);
    EXPECT_EQ(Read32(bytes, 22), 2u);
    EXPECT_EQ(Read16(bytes, 26), 1u) << "planes";
    EXPECT_EQ(Read16(bytes, 28), 32u) << "bits per pixel";
    EXPECT_EQ(Read32(bytes, 30), 0u) << "uncompressed";
}

TEST(BitmapTest, StoresTheRowsFromTheBottomAsBlueGreenRedAlpha)
{
    const std::vector<uint8_t> bytes = EncodeBitmap(kImage);
    const std::vector<uint8_t> expected = {
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x80, 0x80, 0xFF, // bottom row first
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF,
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()), expected);
}

TEST(BitmapTest, SavesTheEncodingToAFile)
{
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "BitmapTest.bmp";
    ASSERT_TRUE(SaveBitmap(kImage, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(file),
                                       std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, EncodeBitmap(kImage));
    std::filesystem::remove(path);

    // The bitmap has just been removed, so its path names no folder and the file cannot be opened.
    EXPECT_FALSE(SaveBitmap(kImage, path / "in a file that is no folder"));
}

} // namespace

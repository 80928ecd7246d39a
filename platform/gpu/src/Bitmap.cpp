/*
 * Serialises an image into an uncompressed 32-bit BMP held in memory, then writes that block to
 * disk. The put helpers append integers low byte first, the order BMP requires, so headers and
 * pixels come out alike on any host.
 */
#include "platform/gpu/Bitmap.h"

#include <cstdio>

namespace platform::gpu
{

namespace
{
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 2835; // 72 dots per inch

void Put16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    Put16(bytes, static_cast<uint16_t>(value));
    Put16(bytes, static_cast<uint16_t>(value >> 16));
}
} // namespace

std::vector<uint8_t> EncodeBitmap(const Image& image)
{
    // With four bytes to a pixel no row needs padding: a 2 x 2 image has 16 pixel bytes after 54
    // header bytes, 70 in total.
    const uint32_t pixelBytes = image.width * image.height * 4;
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<uint8_t> bytes;
    bytes.reserve(pixelOffset + pixelBytes);

    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, pixelOffset + pixelBytes);
    Put32(bytes, 0);
    Put32(bytes, pixelOffset);

    Put32(bytes, kInfoHeaderSize);
    Put32(bytes, image.width);
    Put32(bytes, image.height); // positive: the rows are stored from the bottom up
    Put16(bytes, 1);            // planes
    Put16(bytes, 32);           // bits per pixel
    Put32(bytes, 0);            // uncompressed
    Put32(bytes, pixelBytes);
    Put32(bytes, kPixelsPerMetre);
    Put32(bytes, kPixelsPerMetre);
    Put32(bytes, 0); // no palette
    Put32(bytes, 0);

    // The test precedes the decrement, so height 2 visits rows 1 and 0, and height 0 visits none.
    for (uint32_t row = image.height; row-- > 0;)
    {
        for (uint32_t x = 0; x < image.width; ++x)
        {
            Put32(bytes, image.At(x, row));
        }
    }
    return bytes;
}

bool SaveBitmap(const Image& image, const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = EncodeBitmap(image);
    FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes and can itself fail, so its result counts too; it runs even
    // after a short write.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace platform::gpu

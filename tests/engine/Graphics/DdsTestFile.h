#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes small uncompressed volume DDS files for the reader's tests and its fuzzer's seeds. Each field can be
// changed before Bytes() to make a damaged file.
struct DdsTestFile
{
    static constexpr uint32_t kFlagsOfAVolume = 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000 | 0x8;
    static constexpr uint32_t kFlagMipCount = 0x20000;

    uint32_t magic = 0x20534444;
    uint32_t headerSize = 124;
    uint32_t flags = kFlagsOfAVolume;
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t depth = 4;
    uint32_t pitch = 16;
    uint32_t mipCount = 0;
    uint32_t pixelFormatSize = 32;
    uint32_t pixelFlags = 0x40 | 0x1; // RGB with alpha
    uint32_t fourCC = 0;
    uint32_t bitCount = 32;
    uint32_t redMask = 0x00FF0000;
    uint32_t greenMask = 0x0000FF00;
    uint32_t blueMask = 0x000000FF;
    uint32_t alphaMask = 0xFF000000;
    uint32_t caps = 0x1000 | 0x8;
    uint32_t caps2 = 0x200000;
    // Pixel values, level after level, slice after slice, row after row.
    std::vector<uint32_t> pixels;

    // The pixels of every level, each the pixel's index mixed with a marker in the alpha byte.
    void FillLevels(uint32_t levels, uint8_t alpha = 0x7F)
    {
        pixels.clear();
        for (uint32_t level = 0; level < levels; ++level)
        {
            const uint64_t count = uint64_t{Side(width, level)} * Side(height, level) * Side(depth, level);
            for (uint64_t index = 0; index < count; ++index)
            {
                pixels.push_back((uint32_t{alpha} << 24) | (level << 16) | static_cast<uint32_t>(index));
            }
        }
    }

    static uint32_t Side(uint32_t side, uint32_t level) { return side >> level == 0 ? 1 : side >> level; }

    std::vector<std::byte> Bytes() const
    {
        std::vector<std::byte> bytes;
        const auto put = [&bytes](uint32_t value)
        {
            for (int shift = 0; shift < 32; shift += 8)
            {
                bytes.push_back(static_cast<std::byte>(value >> shift));
            }
        };
        put(magic);
        put(headerSize);
        put(flags);
        put(height);
        put(width);
        put(pitch);
        put(depth);
        put(mipCount);
        for (int reserved = 0; reserved < 11; ++reserved)
        {
            put(0);
        }
        put(pixelFormatSize);
        put(pixelFlags);
        put(fourCC);
        put(bitCount);
        put(redMask);
        put(greenMask);
        put(blueMask);
        put(alphaMask);
        put(caps);
        put(caps2);
        put(0);
        put(0);
        put(0);
        for (const uint32_t pixel : pixels)
        {
            put(pixel);
        }
        return bytes;
    }
};

#pragma once

#include "Graphics/ImageDecoder.h"

#include "platform/gpu/Colors.h"

#include <FreeImage.h>

#include <cstdint>
#include <functional>
#include <string>

// The colour of a test image at a pixel, counted from the top-left corner.
using PixelColor = std::function<platform::gpu::Color(uint32_t x, uint32_t y)>;

// A FreeImage bitmap of 24 or 32 bits per pixel painted by the function (24 bits drop the alpha).
inline Corvath::ImagePtr MakeImage(uint32_t width, uint32_t height, unsigned bitsPerPixel,
                                   const PixelColor& color)
{
    Corvath::ImagePtr image(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height),
                                               static_cast<int>(bitsPerPixel)));
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const platform::gpu::Color pixel = color(x, y);
            RGBQUAD quad{platform::gpu::BlueOf(pixel), platform::gpu::GreenOf(pixel),
                         platform::gpu::RedOf(pixel), platform::gpu::AlphaOf(pixel)};
            // FreeImage counts rows from the bottom.
            FreeImage_SetPixelColor(image.get(), x, height - 1 - y, &quad);
        }
    }
    return image;
}

// The bytes of the bitmap saved in a file format.
inline std::string EncodeImage(FIBITMAP* image, FREE_IMAGE_FORMAT format)
{
    FIMEMORY* const memory = FreeImage_OpenMemory();
    std::string bytes;
    if (FreeImage_SaveToMemory(format, image, memory, 0))
    {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        bytes.assign(reinterpret_cast<const char*>(data), size);
    }
    FreeImage_CloseMemory(memory);
    return bytes;
}

// A Photoshop file of 8-bit RGB planes without compression, written here: FreeImage's own PSD writer loses
// memory on every save, which the sanitizers report.
inline std::string EncodePsd(uint32_t width, uint32_t height, const PixelColor& color)
{
    std::string bytes = "8BPS";
    const auto big = [&bytes](uint64_t value, int size)
    {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    big(1, 2);      // version
    big(0, 6);      // reserved
    big(3, 2);      // channels
    big(height, 4); // rows
    big(width, 4);  // columns
    big(8, 2);      // bits per channel
    big(3, 2);      // RGB
    big(0, 4);      // no colour mode data
    big(0, 4);      // no image resources
    big(0, 4);      // no layers
    big(0, 2);      // raw image data
    for (int channel = 0; channel < 3; ++channel)
    {
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                const platform::gpu::Color pixel = color(x, y);
                const uint8_t value = channel == 0   ? platform::gpu::RedOf(pixel)
                                      : channel == 1 ? platform::gpu::GreenOf(pixel)
                                                     : platform::gpu::BlueOf(pixel);
                bytes.push_back(static_cast<char>(value));
            }
        }
    }
    return bytes;
}

inline std::string EncodePng(uint32_t width, uint32_t height, unsigned bitsPerPixel, const PixelColor& color)
{
    return EncodeImage(MakeImage(width, height, bitsPerPixel, color).get(), FIF_PNG);
}

// A picture whose four quarters are red (top left), green (top right), blue (bottom left) and
// half-transparent white (bottom right): any flip or mirror shows.
inline platform::gpu::Color Quarters(uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    const bool left = x < width / 2;
    const bool top = y < height / 2;
    if (top)
    {
        return left ? 0xFFFF0000 : 0xFF00FF00;
    }
    return left ? 0xFF0000FF : 0x80FFFFFF;
}

inline PixelColor QuartersOf(uint32_t width, uint32_t height)
{
    return [width, height](uint32_t x, uint32_t y) { return Quarters(width, height, x, y); };
}

// Any bytes as an image file of each accepted format (all the decoder knows but TGA). What the decoder gives
// must be a 32-bit bitmap no larger than its limit.

#include "FuzzMemoryBound.h"
#include "Graphics/ImageDecoder.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "image_decode_fuzz: %s\n", what);
    std::abort();
}

volatile uint32_t g_Sink = 0;

void Check(FIBITMAP* image)
{
    const unsigned width = FreeImage_GetWidth(image);
    const unsigned height = FreeImage_GetHeight(image);
    if (FreeImage_GetBPP(image) != 32 || width == 0 || height == 0 || width > Corvath::kMaxImageSide ||
        height > Corvath::kMaxImageSide || FreeImage_GetPitch(image) < width * 4)
    {
        Fail("the decoder gave an image it should have refused");
    }
    // Every row is readable.
    uint32_t sum = 0;
    for (unsigned row = 0; row < height; ++row)
    {
        sum += FreeImage_GetScanLine(image, static_cast<int>(row))[width * 4 - 1];
    }
    g_Sink = g_Sink + sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto bytes = std::as_bytes(std::span(data, size));
    for (const char* const name :
         {"fuzz.png", "fuzz.jpg", "fuzz.bmp", "fuzz.dds", "fuzz.gif", "fuzz.hdr", "fuzz.tif"})
    {
        if (const Corvath::ImagePtr image = Corvath::DecodeImage(bytes, name))
        {
            Check(image.get());
        }
    }
    return 0;
}

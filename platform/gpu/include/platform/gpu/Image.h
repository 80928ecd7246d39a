#pragma once

#include "platform/gpu/Colors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gpu
{

// 32-bit pixels, rows from the top of the picture.
struct Image
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Color> pixels;

    Color At(uint32_t x, uint32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace platform::gpu

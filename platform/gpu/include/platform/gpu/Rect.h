#pragma once

#include <cstdint>

namespace platform::gpu
{

// Pixels from the top-left corner of the render target; right and bottom are exclusive.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace platform::gpu

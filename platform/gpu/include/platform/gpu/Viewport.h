#pragma once

#include <cstdint>

namespace platform::gpu
{

// The part of the render target that drawing maps to, from its top-left corner, and the depth range.
struct Viewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;

    bool operator==(const Viewport&) const = default;
};

} // namespace platform::gpu

#pragma once

#include <cstdint>

namespace platform::gpu
{

// A 32-bit colour 0xAARRGGBB; in memory, little-endian, its bytes are blue, green, red, alpha.
using Color = uint32_t;

constexpr Color MakeColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    return (Color{alpha} << 24) | (Color{red} << 16) | (Color{green} << 8) | Color{blue};
}

constexpr uint8_t AlphaOf(Color color)
{
    return static_cast<uint8_t>(color >> 24);
}
constexpr uint8_t RedOf(Color color)
{
    return static_cast<uint8_t>(color >> 16);
}
constexpr uint8_t GreenOf(Color color)
{
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t BlueOf(Color color)
{
    return static_cast<uint8_t>(color);
}

// A colour of four floats, 0 to 1 for the visible range, as lights and materials hold them.
struct ColorValue
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const ColorValue&) const = default;
};

} // namespace platform::gpu

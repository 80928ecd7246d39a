#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Corvath
{

// Largest side of a volume read from a file.
inline constexpr uint32_t kMaxVolumeSide = 512;

// One level of a volume: slices of rows of 32-bit A8R8G8B8 pixels (bytes blue, green, red, alpha), packed.
struct SVolumeLevel
{
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_Depth = 0;
    std::vector<std::byte> m_Pixels;
};

// The levels of a volume, largest first; each halves every side of the one before, down to 1.
struct SDdsVolume
{
    std::vector<SVolumeLevel> m_Levels;
};

// Reads an uncompressed 32-bit volume DDS file (A8R8G8B8, or X8R8G8B8 whose alpha becomes 255). Anything
// else, and any size that the bytes present do not cover, is refused with a logged error.
std::optional<SDdsVolume> ReadDdsVolume(std::span<const std::byte> file);

} // namespace Corvath

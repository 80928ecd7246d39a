#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Corvath
{

struct SImageSize
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// The size of the first picture of a GIF file, from its image descriptor: what the decoder allocates for.
// Nothing when the blocks before it are damaged or end early.
std::optional<SImageSize> ReadGifSize(std::span<const std::byte> bytes);

// The size a Radiance HDR file's resolution line gives ("-Y height +X width" or any other orientation),
// after its header lines. Nothing when the header has no such line within the file.
std::optional<SImageSize> ReadHdrSize(std::span<const std::byte> bytes);

} // namespace Corvath

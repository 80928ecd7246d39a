#pragma once

#include <cstdint>

namespace platform::gpu
{

// Pixel and index formats with Direct3D's numbers.
enum class Format : uint32_t
{
    Unknown = 0,
    A8R8G8B8 = 21,       // bytes blue, green, red, alpha
    X8R8G8B8 = 22,       // as A8R8G8B8 with the alpha byte ignored (read as 255)
    R5G6B5 = 23,         // display modes only
    X1R5G5B5 = 24,       // display modes only
    A1R5G5B5 = 25,       // display modes only
    A2R10G10B10 = 35,    // display modes only
    A16B16G16R16F = 113, // four half floats: red, green, blue, alpha
    Index16 = 101,
    Index32 = 102,
};

// Bytes per pixel of a texture format, or per index of an index format; 0 for the others.
constexpr uint32_t BytesPerElement(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::Index32:
        return 4;
    case Format::A16B16G16R16F:
        return 8;
    case Format::Index16:
        return 2;
    default:
        return 0;
    }
}

} // namespace platform::gpu

#pragma once

#include <cstdint>

namespace platform::gpu
{

// Sampler states with Direct3D's numbers; sampler n reads the texture of stage n.
enum class SamplerState : uint32_t
{
    AddressU = 1,    // TextureAddress; default AddressWrap
    AddressV = 2,    // TextureAddress; default AddressWrap
    AddressW = 3,    // TextureAddress; default AddressWrap
    BorderColor = 4, // Color; default 0
    MagFilter = 5,   // TextureFilter; default FilterPoint
    MinFilter = 6,   // TextureFilter; default FilterPoint
    MipFilter = 7,   // TextureFilter; default FilterNone
};

enum TextureAddress : uint32_t
{
    AddressWrap = 1,
    AddressMirror = 2,
    AddressClamp = 3,
    AddressBorder = 4,
    AddressMirrorOnce = 5,
};

enum TextureFilter : uint32_t
{
    FilterNone = 0,
    FilterPoint = 1,
    FilterLinear = 2,
    FilterAnisotropic = 3,
};

} // namespace platform::gpu

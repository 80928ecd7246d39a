#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>

namespace Corvath
{

// An adapter lists its modes under the kinds 0 to 6; kind 6 repeats the X8R8G8B8 modes of kind 3.
constexpr int32_t ListedFormatKindCount = 7;

constexpr platform::gpu::Format DisplayFormatOfKind(const int32_t kind)
{
    using platform::gpu::Format;
    switch (kind)
    {
    case 0:
        return Format::R5G6B5;
    case 1:
        return Format::X1R5G5B5;
    case 2:
        return Format::A1R5G5B5;
    case 4:
        return Format::A8R8G8B8;
    case 5:
        return Format::A2R10G10B10;
    default:
        return Format::X8R8G8B8;
    }
}

} // namespace Corvath

#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>

namespace platform::gpu
{

enum PresentInterval : uint32_t
{
    PresentIntervalDefault = 0,            // wait for the vertical retrace
    PresentIntervalOne = 1,                // the same
    PresentIntervalImmediate = 0x80000000, // do not wait
};

// The back buffer and how it is shown. The back buffer always comes with a depth buffer of 24 bits and a
// stencil buffer of 8 bits.
struct PresentParameters
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::X8R8G8B8;
    bool windowed = true;
    uint32_t fullScreenRefreshRate = 0; // Hz; 0 when windowed
    PresentInterval presentationInterval = PresentIntervalDefault;

    bool operator==(const PresentParameters&) const = default;
};

} // namespace platform::gpu

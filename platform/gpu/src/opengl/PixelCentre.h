#pragma once

#include "platform/gpu/Viewport.h"

#include <array>

namespace platform::gpu
{

// Direct3D 9 puts pixel centres on whole coordinates, GL half a pixel further right and down. Positions
// move by a little less than half a pixel, so that an edge through pixel centres also falls on the side
// Direct3D's top-left rule gives it, whatever GL's own rule for ties.
constexpr float kPixelCentreShift = 63.0f / 128.0f;

// The shift in clip-space units per unit of w, for the viewport: right and down on screen.
inline std::array<float, 2> PixelShift(const Viewport& viewport)
{
    return {2.0f * kPixelCentreShift / static_cast<float>(viewport.width),
            -2.0f * kPixelCentreShift / static_cast<float>(viewport.height)};
}

} // namespace platform::gpu

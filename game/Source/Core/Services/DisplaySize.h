#pragma once

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

struct SGameConfig;

// A size in pixels.
struct SDisplaySize
{
    int32_t width = 0;
    int32_t height = 0;
};

// The size screens lay themselves out on: the device's while there is a graphics object, the configured
// mode's without one (a core that runs without a window).
SDisplaySize DisplaySizeOf(const Corvath::IGraphics* graphics, const SGameConfig& config);

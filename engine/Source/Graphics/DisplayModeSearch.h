#pragma once

#include "Graphics/DisplayMode.h"

#include <cstdint>
#include <span>

namespace Corvath
{

// Kind requests besides the kinds 0 to 5 themselves; any other request counts as AnyKindRequest.
constexpr int32_t AnyKindRequest = 1000;
constexpr int32_t SixteenBitKindRequest = 1100;
constexpr int32_t ThirtyTwoBitKindRequest = 1200;

// The mode of exactly this size whose kind passes the request, preferring the requested refresh rate, then
// the higher kind, then the earlier mode; null when no mode passes.
const DisplayMode* FindDisplayMode(std::span<const DisplayMode> modes, int32_t width, int32_t height,
                                   int32_t kindRequest, int32_t refreshRate);

} // namespace Corvath

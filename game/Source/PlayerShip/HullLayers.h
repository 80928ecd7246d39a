#pragma once

#include <cstdint>

namespace Corvath
{
class CModel;
class IGraphics;
} // namespace Corvath

// A hull's material draws in three layers, one pass each: the plating in the pilot's first colour, the trim
// in the second, the untinted details. Each is its texture tinted by its colour (made opaque); the layers
// after the first lie over it where their texture is opaque.
inline constexpr int32_t kHullLayers = 3;

void DrawHullLayers(Corvath::IGraphics& graphics, Corvath::CModel& model, uint32_t firstColour,
                    uint32_t secondColour);

#pragma once

#include "platform/gpu/Colors.h"

namespace Corvath
{

// Hue, saturation, value and the channels are all 0..1; the hue wraps, so -1, 0, 1 and 2 are the same hue.
void HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue);
void RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value);

// The record holds hue, saturation, value and alpha in its r, g, b and a slots; alpha is copied.
platform::gpu::ColorValue HsvToRgbColor(const platform::gpu::ColorValue& hsva);

} // namespace Corvath

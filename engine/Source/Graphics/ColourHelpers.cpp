/*
 * Converts colours between hue, saturation, value and red, green, blue. The hue circle is cut into
 * six sectors, in each of which one channel equals the value, one is at its lowest and one ramps
 * between them.
 */
#include "Graphics/ColourHelpers.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{

float WrapHue(const float hue)
{
    if (hue >= 1.0f)
        return hue - std::trunc(hue);
    if (hue < 0.0f)
    {
        // -0.25 becomes 0.75; a tiny negative hue can round to exactly 1, which is turned into 0.
        const float wrapped = hue - std::trunc(hue) + 1.0f;
        return wrapped == 1.0f ? 0.0f : wrapped;
    }
    return hue;
}

} // namespace

void HsvToRgb(const float hue, const float saturation, const float value, float& red, float& green,
              float& blue)
{
    const float x = WrapHue(hue) * 6.0f;
    // Hue 0.25 gives x = 1.5, so sector 1 with f = 0.5, halfway down the red ramp.
    const float sector = std::trunc(x);
    const float f = x - sector;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    const auto assign = [&](const float r, const float g, const float b)
    {
        red = r;
        green = g;
        blue = b;
    };
    switch (static_cast<int>(sector))
    {
    case 0:
        return assign(value, t, p);
    case 1:
        return assign(q, value, p);
    case 2:
        return assign(p, value, t);
    case 3:
        return assign(p, q, value);
    case 4:
        return assign(t, p, value);
    default:
        return assign(value, p, q);
    }
}

void RgbToHsv(const float red, const float green, const float blue, float& hue, float& saturation,
              float& value)
{
    value = std::max({red, green, blue});
    const float d = value - std::min({red, green, blue});
    // Greys and black have no hue, and the divisions below need both numbers to be non-zero.
    if (d == 0.0f || value == 0.0f)
    {
        hue = 0.0f;
        saturation = 0.0f;
        return;
    }
    saturation = d / value;
    // The half cancels in the differences below: (1, 0.5, 0) gives hue 0.667 - 0.583 = 0.083.
    const auto channelDelta = [&](const float channel) { return ((value - channel) / 6.0f + d / 2.0f) / d; };
    const float dRed = channelDelta(red);
    const float dGreen = channelDelta(green);
    const float dBlue = channelDelta(blue);
    if (red == value)
        hue = dBlue - dGreen;
    else if (green >= blue)
        hue = 1.0f / 3.0f + dRed - dBlue;
    else
        hue = 2.0f / 3.0f + dGreen - dRed;
    // Red with more blue than green comes out negative.
    if (hue < 0.0f)
        hue += 1.0f;
    else if (hue > 1.0f)
        hue -= 1.0f;
}

platform::gpu::ColorValue HsvToRgbColor(const platform::gpu::ColorValue& hsva)
{
    platform::gpu::ColorValue rgba{.a = hsva.a};
    HsvToRgb(hsva.r, hsva.g, hsva.b, rgba.r, rgba.g, rgba.b);
    return rgba;
}

} // namespace Corvath

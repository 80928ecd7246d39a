#include "Vandek/ApplicationIcon.h"

#include <cmath>
#include <cstddef>

namespace
{
constexpr int kIconSize = 32;
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kPlanet = 0xFF2D5FA8;
constexpr uint32_t kPlanetShade = 0xFF1B3A6B;
constexpr uint32_t kRing = 0xFFE8C468;

// Pixel colour at a point given relative to the centre, in pixels.
uint32_t IconPixel(double x, double y)
{
    // The ring is an ellipse tilted by flattening y; it passes in front of the planet's lower half.
    const double ringRadius = std::hypot(x, y * 3.0);
    const bool onRing = ringRadius > 11.5 && ringRadius < 14.5;
    const double planetRadius = std::hypot(x, y);
    if (onRing && (y > 0.0 || planetRadius > 8.0))
    {
        return kRing;
    }
    if (planetRadius <= 8.0)
    {
        return x + y > 4.0 ? kPlanetShade : kPlanet;
    }
    return kTransparent;
}
} // namespace

platform::IconImage MakeApplicationIcon()
{
    platform::IconImage icon{kIconSize, kIconSize, {}};
    icon.pixels.reserve(static_cast<size_t>(kIconSize) * kIconSize);
    const double centre = (kIconSize - 1) / 2.0;
    for (int row = 0; row < kIconSize; ++row)
    {
        for (int column = 0; column < kIconSize; ++column)
        {
            icon.pixels.push_back(IconPixel(column - centre, row - centre));
        }
    }
    return icon;
}

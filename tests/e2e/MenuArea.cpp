/*
 * Maps menu units to window pixels and averages the colour of a captured picture over an area
 * given in those units. Brightness is the sum of the three channel means, so it runs from 0 to
 * 765.
 */
#include "MenuArea.h"

#include <algorithm>
#include <cstdint>

SWindowPixel MenuPointInWindow(const int width, const int height, const float x, const float y)
{
    // Integer form of width / height > 4 / 3. At 1920x1080, 4320 < 5760, so the height sets the
    // scale: a unit is 45 pixels and x = -7.2 lands at 960 - 324 = 636.
    const bool wide = height * 4 < width * 3;
    const float menuHeight = wide ? static_cast<float>(height) : static_cast<float>(width) * 0.75f;
    const float unit = menuHeight / 24.0f;
    return {static_cast<int>(static_cast<float>(width) / 2.0f + x * unit),
            static_cast<int>(static_cast<float>(height) / 2.0f - y * unit)};
}

SMeanColour MenuAreaColour(const WindowPicture& capture, const SMenuArea& area)
{
    const SWindowPixel topLeft = MenuPointInWindow(capture.width, capture.height, area.left, area.top);
    const SWindowPixel bottomRight =
        MenuPointInWindow(capture.width, capture.height, area.right, area.bottom);
    SMeanColour sum{0.0, 0.0, 0.0};
    int count = 0;
    // Clamped to the picture, with the right and bottom edges excluded.
    for (int y = std::max(topLeft.y, 0); y < bottomRight.y && y < capture.height; ++y)
    {
        for (int x = std::max(topLeft.x, 0); x < bottomRight.x && x < capture.width; ++x)
        {
            const uint32_t pixel = capture.At(x, y);
            sum.red += static_cast<double>(pixel >> 16 & 0xFF);
            sum.green += static_cast<double>(pixel >> 8 & 0xFF);
            sum.blue += static_cast<double>(pixel & 0xFF);
            ++count;
        }
    }
    // An area outside the picture, or thinner than a pixel, gives black instead of dividing by
    // zero.
    if (count == 0)
    {
        return sum;
    }
    return {sum.red / count, sum.green / count, sum.blue / count};
}

double MenuAreaBrightness(const WindowPicture& capture, const SMenuArea& area)
{
    const SMeanColour mean = MenuAreaColour(capture, area);
    return mean.red + mean.green + mean.blue;
}

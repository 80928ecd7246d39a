/*
 * Fits a centred 4:3 rectangle into a window by cutting the longer side.
 */
#include "Menu/MainMenu/MenuViewport.h"

#include "Interface/GuiMath.h"

SMenuViewport MenuViewport(const int32_t width, const int32_t height)
{
    if (width <= 0 || height <= 0)
    {
        // An empty window returns early, which keeps a zero width out of the division below.
        return {0, 0, width, height};
    }
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (Corvath::NearlyEqual(ratio, 0.75f))
    {
        return {0, 0, width, height};
    }
    if (ratio < 0.75f)
    {
        // 1920x1080 gives an inner width of 1440 and a left of 240, so the rectangle spans 240 to
        // 1680.
        const auto inner = static_cast<int32_t>(static_cast<float>(height) * 1.3333334f);
        const int32_t left = (width - inner) / 2;
        return {left, 0, left + inner, height};
    }
    const auto inner = static_cast<int32_t>(static_cast<float>(width) * 0.75f);
    const int32_t top = (height - inner) / 2;
    return {0, top, width, top + inner};
}

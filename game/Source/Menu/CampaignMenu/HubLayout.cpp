/*
 * Fits the four player menus and the hub into a viewport as 4:3 rectangles of whole pixels. The
 * sizes start as half and full viewport, and only the side too long for 4:3 is shortened; a width
 * or height of zero or less leaves every rectangle zero.
 */
#include "Menu/CampaignMenu/HubLayout.h"

#include "Interface/GuiMath.h"

#include <cmath>

namespace
{
constexpr float kMenuAspect = 0.75f;
// Just above 4/3 as a float, so that a product such as 540 * 4/3 floors to 720 and not to 719.
constexpr float kWideFactor = 1.3333334f;

int32_t Floor(const float value)
{
    return static_cast<int32_t>(std::floor(value));
}
} // namespace

SHubLayout HubLayout(const int32_t x, const int32_t y, const int32_t width, const int32_t height)
{
    SHubLayout layout;
    if (width <= 0 || height <= 0)
    {
        return layout;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ratio = h / w;
    const bool square = Corvath::NearlyEqual(ratio, kMenuAspect);
    int32_t menuWidth = width / 2;
    int32_t menuHeight = height / 2;
    SHubRect hub{x, y, width, height};
    // Too wide: 1920 x 1080 has ratio 0.5625, giving menus 720 wide and a hub 1440 wide, 240 in
    // from the left.
    if (!square && ratio < kMenuAspect)
    {
        menuWidth = Floor(h / 2.0f * kWideFactor);
        hub.m_Width = Floor(h * kWideFactor);
        hub.m_X = x + (width - hub.m_Width) / 2;
    }
    else if (!square)
    {
        menuHeight = Floor(w / 2.0f * kMenuAspect);
        hub.m_Height = Floor(w * kMenuAspect);
        hub.m_Y = y + (height - hub.m_Height) / 2;
    }
    const int32_t centreX = x + width / 2;
    const int32_t centreY = y + height / 2;
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        const bool left = slot % 2 == 0;
        const bool upper = slot < 2;
        layout.m_Menus[static_cast<size_t>(slot)] =
            SHubRect{left ? centreX - menuWidth : centreX, upper ? centreY - menuHeight : centreY, menuWidth,
                     menuHeight};
    }
    layout.m_Hub = hub;
    return layout;
}

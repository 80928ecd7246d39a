/*
 * Cuts the campaign's viewport out of a window area by its height-to-width ratio and returns it as
 * left, top, right and bottom edges.
 */
#include "Campaign/CampaignViewport.h"

#include "Interface/GuiMath.h"

platform::gpu::Rect CampaignViewport(const int32_t x, int32_t y, const int32_t width, int32_t height)
{
    constexpr float kThreeByFour = 0.75f;
    if (width > 0)
    {
        const float ratio = static_cast<float>(height) / static_cast<float>(width);
        if (ratio > kThreeByFour && !Corvath::NearlyEqual(ratio, kThreeByFour))
        {
            // An area 800 wide and 1000 high has the ratio 1.25: the band is 600 high and y moves
            // down by 200.
            const auto band = static_cast<int32_t>(static_cast<float>(width) * kThreeByFour);
            y += (height - band) / 2;
            height = band;
        }
    }
    return {x, y, x + width, y + height};
}

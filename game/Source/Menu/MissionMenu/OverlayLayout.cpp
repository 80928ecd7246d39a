/*
 * Turns an element's authored anchor, offset and size into overlay coordinates, and works out the
 * overlay's viewport and a health bar's colour. Placement starts from the anchor's column and row
 * signs, which pick both the edge that offsets count from and the text alignment. The functions
 * keep no state, so each result depends on its arguments alone.
 */
#include "Menu/MissionMenu/OverlayLayout.h"

#include "Core/GameElement.h"

#include "Interface/GuiMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Authoring units to overlay units.
constexpr float kAuthoringScale = 2.0f / 3.0f;
// Half the overlay's 4:3 area.
constexpr float kHalfAreaWidth = 16.0f;
constexpr float kHalfAreaHeight = 12.0f;

// The index is the anchor number, so reordering these entries would move elements to other edges.
constexpr std::array<SAnchorSigns, 9> kAnchorSigns{{
    {0, 0},   // centre
    {0, 1},   // top
    {1, 1},   // top right
    {1, 0},   // right
    {1, -1},  // bottom right
    {0, -1},  // bottom
    {-1, -1}, // bottom left
    {-1, 0},  // left
    {-1, 1},  // top left
}};

int32_t TextAlignX(const int32_t column)
{
    return column < 0 ? 0 : (column > 0 ? 2 : 1);
}

// Rows count upwards but alignment counts down from the top, so the signs run opposite to
// TextAlignX: row +1 gives 0, row -1 gives 2.
int32_t TextAlignY(const int32_t row)
{
    return row > 0 ? 0 : (row < 0 ? 2 : 1);
}
} // namespace

SAnchorSigns AnchorSigns(const uint32_t anchor)
{
    return anchor < kAnchorSigns.size() ? kAnchorSigns[anchor] : SAnchorSigns{};
}

SElementPlacement PlaceElement(const SGameElement& element)
{
    // Resolved here as well as in AnchorSigns, because the number itself is stored in the
    // placement and must stay below nine.
    const uint32_t anchor = element.m_Anchor < kAnchorSigns.size() ? element.m_Anchor : 0u;
    const SAnchorSigns signs = AnchorSigns(anchor);
    SElementPlacement placement;
    // With anchor 2 (top right) and an X offset of -6, this is 1 * 16 - 6 * 2/3 = 12.
    placement.m_X = static_cast<float>(signs.m_X) * kHalfAreaWidth + element.m_OffsetX * kAuthoringScale;
    placement.m_Y = static_cast<float>(signs.m_Y) * kHalfAreaHeight + element.m_OffsetY * kAuthoringScale;
    placement.m_Width = element.m_Width * kAuthoringScale;
    placement.m_Height = element.m_Height * kAuthoringScale;
    placement.m_Anchor = anchor;
    placement.m_AlignX = TextAlignX(signs.m_X);
    placement.m_AlignY = TextAlignY(signs.m_Y);
    placement.m_TextScale = element.m_Height * kAuthoringScale;
    return placement;
}

SMenuViewport OverlayViewport(const int32_t width, const int32_t height)
{
    // Returns before the division below, which needs a width other than zero.
    if (width <= 0 || height <= 0)
    {
        return {0, 0, width, height};
    }
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (Corvath::NearlyEqual(ratio, 0.75f) || ratio <= 0.75f)
    {
        return {0, 0, width, height};
    }
    // A 1280 x 1024 window has ratio 0.8, so the band is 960 high, top is 32 and the bottom edge
    // 992.
    const auto band = static_cast<int32_t>(static_cast<float>(width) * 0.75f);
    const int32_t top = (height - band) / 2;
    return {0, top, width, top + band};
}

uint32_t HealthBarColour(const float fill)
{
    const float x = std::clamp(fill, 0.0f, 1.0f);
    // At half fill the exponent is 0 and step is 0.5, giving 0xFF7F7F00. At the ends step only
    // comes close to 0 or 1, so the stronger channel truncates to 254, not 255.
    const float step = 1.0f / (1.0f + std::exp(7.0f - 14.0f * x));
    const auto red = static_cast<uint32_t>((1.0f - step) * 255.0f);
    const auto green = static_cast<uint32_t>(step * 255.0f);
    return 0xFF000000u | (red << 16u) | (green << 8u);
}

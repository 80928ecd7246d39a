/*
 * Builds a bar as coloured vertices, one black frame quad and one coloured fill quad per row, and
 * draws both lists in world space. A new value or maximum goes through Rebuild, which recomputes
 * the geometry, while Update changes only the remaining time and the alpha that ApplyAlpha writes
 * into the stored vertices. Draw submits what is stored, so a bar appears only after its owner has
 * set a visible time and called Update.
 */
#include "Core/Overlays/HealthBar.h"

#include "AdventureCamera/AdventureCamera.h"
#include "Core/Core.h"
#include "Core/GameMath.h"

#include "Graphics/Graphics.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kCullNone = 1;

// Truncates rather than rounds, so 0.5 gives 127. The clamp keeps a channel from spilling into its
// neighbour's bits in Argb.
uint32_t Byte(const float channel)
{
    return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

uint32_t Argb(const float red, const float green, const float blue)
{
    return 0xFF000000u | Byte(red) << 16 | Byte(green) << 8 | Byte(blue);
}

// Hue 0 to 1 at full saturation and brightness.
uint32_t FromHue(const float hue)
{
    // A mission file can give an object a life that makes no number; it draws at hue 0.
    const float sector = (std::isfinite(hue) ? std::clamp(hue, 0.0f, 1.0f) : 0.0f) * 6.0f;
    // Hue 1 gives sector 6, which the remainder folds back to 0, so both ends of the range are the
    // same red.
    const auto index = static_cast<int>(std::floor(sector)) % 6;
    const float rising = sector - std::floor(sector);
    const float falling = 1.0f - rising;
    switch (index)
    {
    case 0:
        return Argb(1.0f, rising, 0.0f);
    case 1:
        return Argb(falling, 1.0f, 0.0f);
    case 2:
        return Argb(0.0f, 1.0f, rising);
    case 3:
        return Argb(0.0f, falling, 1.0f);
    case 4:
        return Argb(rising, 0.0f, 1.0f);
    default:
        return Argb(1.0f, 0.0f, falling);
    }
}

// Bars turn with the view of the mission being played, so that they stay level on the screen; without a
// mission they are drawn as placed.
void TurnWithMissionView(Corvath::IGraphics& graphics)
{
    const CAdventureCamera* const camera = CCore::Instance()->GetCurrentMissionCamera();
    if (camera != nullptr)
    {
        graphics.MultiplyWorldMatrix(platform::gpu::Matrix{MakeRotationZ(camera->GetAngle())});
    }
}

// Two triangles of a quad: top-left, top-right, bottom-left; top-right, bottom-left, bottom-right.
void WriteQuad(SColouredVertex* quad, const float left, const float right, const float top,
               const float bottom, const uint32_t leftColour, const uint32_t rightColour)
{
    quad[0] = {left, top, 0.0f, leftColour};
    quad[1] = {right, top, 0.0f, rightColour};
    quad[2] = {left, bottom, 0.0f, leftColour};
    quad[3] = {right, top, 0.0f, rightColour};
    quad[4] = {left, bottom, 0.0f, leftColour};
    quad[5] = {right, bottom, 0.0f, rightColour};
}
} // namespace

CHealthBar::CHealthBar(const bool large, const float value, const float maximum, const float width)
    : m_Large(large), m_Capacity(large ? 30.0f : 20.0f), m_Width(width), m_Value(value), m_Maximum(maximum)
{
    // The fade needs blending. With the depth test off, the fills cover the frames by drawing
    // order alone, as both lie at z 0.
    m_Material.m_AlphaBlending = true;
    m_Material.m_Lighting = false;
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_CullMode = kCullNone;
    Rebuild();
}

CHealthBar::~CHealthBar()
{
    if (m_VertexType != nullptr)
    {
        // Gives back the vertex type that Draw fetched; a bar that was never drawn has none.
        m_VertexType->Release();
    }
}

void CHealthBar::SetValue(const float value)
{
    m_Value = value;
    Rebuild();
}

void CHealthBar::SetMaximum(const float maximum)
{
    m_Maximum = maximum;
    Rebuild();
}

uint32_t CHealthBar::FillColour() const
{
    // A bar without a maximum shows as empty rather than divide by it.
    const float fullness = m_Maximum > 0.0f ? m_Value / m_Maximum : 0.0f;
    // An S-curve that changes fastest around half full: fullness 0 gives about 0.001, 0.5 gives
    // exactly 0.5 and 1 gives about 0.999.
    const float k = 1.0f / (std::exp(7.0f - 14.0f * fullness) + 1.0f);
    if (m_Large)
    {
        // Runs from blue (hue 2/3) when empty through green at half to red when full.
        return FromHue((1.0f - k) * 2.0f / 3.0f);
    }
    // Runs from near yellow when empty to mostly blue when full; at half the channels are 214, 15
    // and 127.
    return Argb(std::pow(1.0f - k, 0.25f), std::pow(1.0f - k, 4.0f), k);
}

void CHealthBar::Rebuild()
{
    // The share of the value that one full row holds. A small bar of width 1 holds 20 per row, so
    // a maximum of 50 needs ceil(2.5) = 3 rows.
    const float rowValue = m_Capacity * m_Width;
    // A bar without a maximum, or without width, has no rows: nothing to draw and nothing to divide by.
    const bool drawable = m_Maximum > 0.0f && rowValue > 0.0f;
    // Clamped while still a float: a huge maximum must not overflow the row count.
    const int rows = drawable ? static_cast<int>(std::clamp(std::ceil(m_Maximum / rowValue), 1.0f,
                                                            static_cast<float>(kMaxRows)))
                              : 0;
    // The lists are resized only when the count changes; otherwise the loop below overwrites each
    // vertex in place. A count of 0 empties both lists.
    if (rows != m_RowCount)
    {
        m_RowCount = rows;
        m_Frames.assign(static_cast<size_t>(rows) * kVerticesPerRow, SColouredVertex{});
        m_Fills.assign(static_cast<size_t>(rows) * kVerticesPerRow, SColouredVertex{});
    }
    if (rows == 0)
    {
        return;
    }
    // A single row is centred at its own, possibly shorter, length; several rows share the left
    // edge of a full row. With 20 per row and width 1, a maximum of 10 starts at -0.25 and is 0.5
    // long.
    const float left = rows == 1 ? -(m_Maximum / rowValue) * m_Width / 2.0f : -m_Width / 2.0f;
    const uint32_t colour = FillColour();
    for (int row = 0; row < rows; ++row)
    {
        // Rows go downwards, with a gap of one row height between them: row 1 spans -0.2 to -0.3.
        const float top = -2.0f * kRowHeight * static_cast<float>(row);
        const float bottom = top - kRowHeight;
        // The last row is only as long as the rest of the maximum: 50 at 20 per row leaves 10,
        // half a width. The minimum matters when the row limit cuts the count, as the rest is then
        // more than one row.
        const float length = row + 1 < rows
                                 ? m_Width
                                 : std::min(m_Width, (m_Maximum - static_cast<float>(rows - 1) * rowValue) /
                                                         rowValue * m_Width);
        // Below 0 for rows the value does not reach and above 1 for rows it passes: a value of 30
        // at 20 per row gives 1.5, 0.5 and -0.5, clamped to 1, 0.5 and 0.
        const float fullness = (m_Value - static_cast<float>(row) * rowValue) / rowValue;
        const float fill = std::clamp(fullness, 0.0f, 1.0f);
        // Only the tenth row can be overfull; its fill then runs to white at the right end to show
        // that there is more value than the rows can hold.
        const bool overfull = row == kMaxRows - 1 && fullness > 1.0f;
        const auto at = static_cast<size_t>(row) * kVerticesPerRow;
        WriteQuad(&m_Frames[at], left, left + length, top, bottom, kBlack, kBlack);
        WriteQuad(&m_Fills[at], left, left + m_Width * fill, top, bottom, colour, overfull ? kWhite : colour);
    }
    // The quads were just written with opaque colours, so the current alpha must go back in or a
    // faded bar would flash up until the next Update.
    ApplyAlpha();
}

void CHealthBar::Update(const float dt)
{
    m_VisibleTime -= dt;
    // The last half second sets alpha straight from the time left, so 0.25 s gives 0.5, and a time
    // below zero gives 0.
    if (m_VisibleTime < 0.5f)
    {
        m_Alpha = std::clamp(2.0f * m_VisibleTime, 0.0f, 1.0f);
    }
    else if (m_Alpha < 1.0f)
    {
        // Fades in from wherever alpha stands, taking 0.2 s from nothing to full, so a bar renewed
        // while fading out does not jump.
        m_Alpha = std::min(1.0f, m_Alpha + 5.0f * dt);
    }
    ApplyAlpha();
}

void CHealthBar::ApplyAlpha()
{
    for (std::vector<SColouredVertex>* const vertices : {&m_Frames, &m_Fills})
    {
        for (SColouredVertex& vertex : *vertices)
        {
            vertex.colour = WithAlpha(vertex.colour, m_Alpha);
        }
    }
}

void CHealthBar::Draw(Corvath::IGraphics& graphics)
{
    if (m_RowCount == 0)
    {
        return;
    }
    // Fetched at the first draw, since the constructor has no graphics. If that fails, the return
    // comes before the matrix push, and the next draw tries again.
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorLayout());
        if (m_VertexType == nullptr)
        {
            return;
        }
    }
    graphics.PushWorldMatrix();
    TurnWithMissionView(graphics);
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType);
    const auto triangles = static_cast<int32_t>(2 * m_RowCount);
    const auto list = static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList);
    graphics.DrawUserPrimitives(m_Frames.data(), list, sizeof(SColouredVertex), triangles);
    graphics.DrawUserPrimitives(m_Fills.data(), list, sizeof(SColouredVertex), triangles);
    graphics.PopWorldMatrix();
}

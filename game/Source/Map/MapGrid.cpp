/*
 * Builds a line list for a segment's grid, fades its lines by zoom and submits it for drawing.
 * Rebuild lays out the vertices and one description per line, Colour turns the descriptions into
 * vertex colours, and Draw sends the vertices as they are. Line n owns vertices 2n and 2n + 1, and
 * that pairing ties the two arrays together. Colour has to follow a Rebuild before Draw, since new
 * vertices start with colour 0.
 */
#include "Map/MapGrid.h"

#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int32_t kCullNone = 1;
// The alpha byte of both colours stays zero because Colour ORs the faded alpha into it.
constexpr uint32_t kTileLineColour = 0x00FFFF00u;
constexpr uint32_t kSubTileLineColour = 0x00FFFFFFu;
// A line of weight 1 is fully seen up to this zoom x 4 / 3 and gone at four times it.
constexpr float kZoomPerWeight = 7.5f;
constexpr float kMaximumAlpha = 0.75f * 170.0f;

// The largest power of two that divides the value, at most 8 (and 8 for 0).
int32_t TwoPowerDividing(const int64_t value)
{
    int32_t power = 1;
    // 12 divides by 2 and 4 but not by 8 and gives 4; an odd value gives 1.
    while (power < 8 && value % (int64_t{2} * power) == 0)
    {
        power *= 2;
    }
    return power;
}
} // namespace

CMapGrid::CMapGrid()
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_Lighting = false;
    m_Material.m_CullMode = kCullNone;
}

CMapGrid::~CMapGrid()
{
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
    }
}

float CMapGrid::LineFade(const float weight, const float zoom)
{
    const float h = weight * kZoomPerWeight;
    // For weight 1, h is 7.5: the fade is 1 up to zoom 7.5, 0.5 at 18.75 and 0 from 30 on. Weight
    // 8 stretches that range to 60 and 240, so coarser lines outlast finer ones.
    return std::clamp((4.0f * h - zoom) / (3.0f * h), 0.0f, 1.0f);
}

CMapGrid::SLine CMapGrid::DescribeLine(const int64_t i, const int64_t count, const int32_t firstTile)
{
    SLine line;
    line.m_Edge = i == 0 || i == count - 1;
    line.m_OnTile = i % kLinesPerTile == 0;
    if (line.m_OnTile)
    {
        const int64_t tile = firstTile + i / kLinesPerTile;
        line.m_Weight = static_cast<float>(TwoPowerDividing(std::llabs(tile)));
    }
    else
    {
        line.m_Weight = static_cast<float>(TwoPowerDividing(i % kLinesPerTile)) / kLinesPerTile;
    }
    return line;
}

void CMapGrid::Rebuild(const int32_t x, const int32_t y, const uint32_t width, const uint32_t height)
{
    // The extra line closes the far edge: 2 tiles need 17 lines.
    const int64_t columns = int64_t{width} * kLinesPerTile + 1;
    const int64_t rows = int64_t{height} * kLinesPerTile + 1;
    const auto right = static_cast<float>(width);
    const auto bottom = static_cast<float>(height);
    m_Vertices.clear();
    m_Lines.clear();
    m_Vertices.reserve(static_cast<size_t>(2 * (columns + rows)));
    m_Lines.reserve(static_cast<size_t>(columns + rows));
    for (int64_t i = 0; i < columns; ++i)
    {
        const float along = static_cast<float>(i) / kLinesPerTile;
        m_Vertices.push_back({along, 0.0f, 0.0f, 0});
        m_Vertices.push_back({along, bottom, 0.0f, 0});
        m_Lines.push_back(DescribeLine(i, columns, x));
    }
    for (int64_t i = 0; i < rows; ++i)
    {
        const float along = static_cast<float>(i) / kLinesPerTile;
        m_Vertices.push_back({0.0f, along, 0.0f, 0});
        m_Vertices.push_back({right, along, 0.0f, 0});
        m_Lines.push_back(DescribeLine(i, rows, y));
    }
    // Forgetting the zoom makes the next Colour run even at an unchanged zoom; otherwise the new
    // vertices would keep colour 0.
    m_ColouredZoom.reset();
    m_Colourings = 0;
}

void CMapGrid::Colour(const float zoom)
{
    if (m_ColouredZoom == zoom)
    {
        return;
    }
    m_ColouredZoom = zoom;
    ++m_Colourings;
    for (size_t line = 0; line < m_Lines.size(); ++line)
    {
        const SLine& description = m_Lines[line];
        uint32_t colour = kEdgeColour;
        if (!description.m_Edge)
        {
            // The product is truncated: a fade of 0.5 gives 63.75, so alpha 63.
            const auto alpha = static_cast<uint32_t>(LineFade(description.m_Weight, zoom) * kMaximumAlpha);
            colour = alpha << 24 | (description.m_OnTile ? kTileLineColour : kSubTileLineColour);
        }
        m_Vertices[2 * line].colour = colour;
        m_Vertices[2 * line + 1].colour = colour;
    }
}

void CMapGrid::Draw(Corvath::IGraphics& graphics)
{
    if (m_Lines.empty())
    {
        return;
    }
    // Fetched on the first draw and kept until the destructor releases it; after a failure the
    // next draw tries again.
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorLayout());
        if (m_VertexType == nullptr)
        {
            return;
        }
    }
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType);
    graphics.DrawUserPrimitives(m_Vertices.data(),
                                static_cast<int32_t>(platform::gpu::PrimitiveType::LineList),
                                sizeof(SColouredVertex), static_cast<int32_t>(m_Lines.size()));
}

// Drawing a segment: its tiles in view and the editor's grid over it.
#include "Map/MapSegment.h"

#include "Map/MapTile.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"

#include <algorithm>
#include <cmath>

namespace
{
// Passed to SetCullMode before each tile's model is drawn.
constexpr int32_t kCullCounterClockwise = 3;

// The cells from the floor of the first edge to that of the second, both included, within 0..count.
std::pair<int64_t, int64_t> ClipCells(const float first, const float last, const int32_t origin,
                                      const uint32_t count)
{
    // The subtraction is done in double, which holds every int32_t origin exactly, so a far
    // segment does not lose part of a cell to float rounding. With first 9.5, last 12.0, origin 10
    // and count 8, from is -1 and to is 3; clamping gives 0 and 3, the cells 0 to 2.
    const auto limit = static_cast<int64_t>(count);
    const auto from = static_cast<int64_t>(std::floor(static_cast<double>(first) - origin));
    const auto to = static_cast<int64_t>(std::floor(static_cast<double>(last) - origin)) + 1;
    // A range wholly outside the segment clamps to two equal ends, which callers take as empty: 10
    // and 16 with a count of 8 both become 8.
    return {std::clamp<int64_t>(from, 0, limit), std::clamp<int64_t>(to, 0, limit)};
}
} // namespace

void CMapSegment::DrawTiles(Corvath::IGraphics& graphics, const SMapViewRect& rect, const bool drawGrid,
                            const bool gridOnly, const float zoom)
{
    const auto [column0, column1] = ClipCells(rect.m_Left, rect.m_Right, m_X, m_GridWidth);
    const auto [row0, row1] = ClipCells(rect.m_Top, rect.m_Bottom, m_Y, m_GridHeight);
    const bool inView = column0 < column1 && row0 < row1;
    // A segment of at most one by one is not skipped here; out of view its tile loops run zero
    // times, but its grid can still be drawn.
    if ((m_Width > 1 || m_Height > 1) && !inView)
    {
        return;
    }
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(static_cast<float>(m_X), static_cast<float>(m_Y),
                                  static_cast<float>(m_Depth));
    if (!gridOnly)
    {
        for (int64_t row = row0; row < row1; ++row)
        {
            for (int64_t column = column0; column < column1; ++column)
            {
                // The grid is stored row by row. The index is computed in 64 bits, so the product
                // cannot wrap at 32.
                CMapTile* const tile = m_Grid[static_cast<size_t>(column + row * m_GridWidth)];
                Corvath::CModel* const model = tile != nullptr ? tile->GetModel() : nullptr;
                if (model == nullptr)
                {
                    continue;
                }
                // The push and pop around each tile keep its offset relative to the segment's
                // corner; without them the offsets would add up from cell to cell.
                graphics.PushWorldMatrix();
                graphics.TranslateWorldMatrix(static_cast<float>(column), static_cast<float>(row), 0.0f);
                graphics.SetCullMode(kCullCounterClockwise);
                graphics.SetLightingEnable(true);
                model->DrawPass(graphics, 0);
                graphics.PopWorldMatrix();
            }
        }
    }
    if (drawGrid)
    {
        // The overlay is rebuilt only when it is drawn and marked stale, while its colour follows
        // the zoom on each draw.
        if (m_NeedsRebuild)
        {
            m_GridOverlay.Rebuild(m_X, m_Y, m_Width, m_Height);
            m_NeedsRebuild = false;
        }
        m_GridOverlay.Colour(zoom);
        m_GridOverlay.Draw(graphics);
    }
    graphics.PopWorldMatrix();
}

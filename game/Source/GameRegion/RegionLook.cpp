/*
 * Turns a region's points into coloured vertices at z 0: line lists for the outline and the
 * handles, a triangle list for the fill. Each function returns a new list and touches no graphics
 * objects, so the caller copies the result into buffers. The number of vertices per point is fixed
 * for both line lists, and the caller's capacities and draw counts rely on it.
 */
#include "GameRegion/RegionLook.h"

#include "GameRegion/RegionGeometry.h"

namespace
{

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kDragged = 0xFF00FF00;
constexpr uint32_t kMidpointHandle = 0x7FFFFFFF;
constexpr float kPointHandle = 0.175f;
constexpr float kEdgeHandle = 0.125f;

void AppendLine(std::vector<SColouredVertex>& lines, const Vec2& a, const Vec2& b, uint32_t colour)
{
    lines.push_back({a.x, a.y, 0.0f, colour});
    lines.push_back({b.x, b.y, 0.0f, colour});
}

// Four separate lines, eight vertices, because a line list shares no corners.
void AppendSquare(std::vector<SColouredVertex>& lines, const Vec2& centre, float half, uint32_t colour)
{
    const Vec2 corners[4] = {{centre.x - half, centre.y - half},
                             {centre.x - half, centre.y + half},
                             {centre.x + half, centre.y + half},
                             {centre.x + half, centre.y - half}};
    for (int i = 0; i < 4; ++i)
    {
        AppendLine(lines, corners[i], corners[(i + 1) % 4], colour);
    }
}

// Null means that nothing is dragged.
bool Is(const uint32_t* dragged, size_t index)
{
    return dragged != nullptr && *dragged == index;
}

} // namespace

std::vector<SColouredVertex> RegionOutlineLines(std::span<const Vec2> outline, const uint32_t* draggedEdge)
{
    std::vector<SColouredVertex> lines;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        // Edge i runs from point i to the next, so n points give n lines and 2n vertices.
        AppendLine(lines, outline[i], outline[(i + 1) % outline.size()],
                   Is(draggedEdge, i) ? kDragged : kWhite);
    }
    return lines;
}

std::vector<SColouredVertex> RegionHandleLines(std::span<const Vec2> outline, const uint32_t* draggedPoint)
{
    std::vector<SColouredVertex> lines;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        AppendSquare(lines, outline[i], kPointHandle, Is(draggedPoint, i) ? kDragged : kWhite);
    }
    // A second pass puts all midpoint squares after the point squares. They keep one colour even
    // while their edge is dragged; the outline shows that.
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        AppendSquare(lines, {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}, kEdgeHandle, kMidpointHandle);
    }
    return lines;
}

std::vector<SColouredVertex> RegionFillTriangles(std::span<const Vec2> outline, const uint32_t colour)
{
    std::vector<SColouredVertex> vertices;
    for (const Triangle& triangle : TriangulateClockwise(outline))
    {
        for (const Vec2& corner : triangle)
        {
            vertices.push_back({corner.x, corner.y, 0.0f, colour});
        }
    }
    return vertices;
}

/*
 * Builds the vertex buffers for a region's fill, outline and handles, and draws them with the
 * region's name as a label. The build methods turn m_Points into vertices and copy them into
 * buffers that are kept for reuse; BuildOutline and BuildFill also store the counts Draw reads.
 * The handles have no count of their own: Draw derives it from the outline's, so BuildOutline and
 * BuildHandles must both follow a change in the number of points.
 */
#include "Core/ColouredVertex.h"
#include "GameRegion/GameRegion.h"
#include "GameRegion/RegionLook.h"
#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"

#include "platform/gpu/Matrix.h"

#include <algorithm>

namespace
{

// Vertices the lists hold for a region of the most points: two per outline line, sixteen per point for the
// handles, three per fill triangle.
constexpr uint32_t kOutlineCapacity = 2 * CGameRegion::kMaxPoints;
constexpr uint32_t kHandleCapacity = 16 * CGameRegion::kMaxPoints;
// Room for 32 triangles. Ear clipping gives two triangles fewer than there are points, so 34
// points fill it exactly.
constexpr uint32_t kFillCapacity = 96;
constexpr float kLabelBoxWidth = 100.0f;
constexpr float kLabelScale = 0.75f;
constexpr float kLabelDrawScale = 0.025f;
constexpr int32_t kLineList = 2;
constexpr int32_t kTriangleList = 4;

// Writes the vertices into the buffer, making it of the capacity first when it is empty.
void FillBuffer(Corvath::CountedPtr<Corvath::IVertexBuffer>& buffer, const uint32_t capacity,
                const std::vector<SColouredVertex>& vertices)
{
    Corvath::IGraphics* const graphics = Corvath::IGraphics::Instance();
    if (!buffer && graphics != nullptr)
    {
        buffer = Corvath::CountedPtr<Corvath::IVertexBuffer>::Adopt(
            graphics->CreateVertexBuffer(static_cast<int32_t>(capacity), Corvath::kPositionColorVertexSize));
    }
    // An empty or oversized list leaves the old contents in place, so what is drawn then depends
    // on the counts the callers store.
    if (!buffer || vertices.empty() || vertices.size() > capacity)
    {
        return;
    }
    if (void* const memory = buffer->Lock())
    {
        std::copy(vertices.begin(), vertices.end(), static_cast<SColouredVertex*>(memory));
        buffer->Unlock();
    }
}

} // namespace

void CGameRegion::BuildOutline()
{
    RebuildBody();
    // m_HandleIndex names an edge or a point according to m_HandleMode, so it is passed on only in
    // the matching mode.
    const bool edgeDragged = m_HandleMode == kHandleEdge;
    FillBuffer(m_Outline, kOutlineCapacity,
               RegionOutlineLines(m_Points, edgeDragged ? &m_HandleIndex : nullptr));
    m_OutlineLines = static_cast<uint32_t>(m_Points.size());
}

void CGameRegion::BuildHandles()
{
    const bool pointDragged = m_HandleMode == kHandlePoint;
    FillBuffer(m_Handles, kHandleCapacity,
               RegionHandleLines(m_Points, pointDragged ? &m_HandleIndex : nullptr));
}

void CGameRegion::BuildFill()
{
    // The triangulation clips only right-turning corners; a convex outline of four or more points
    // running the other way would give no triangles.
    MakeClockwise();
    std::vector<SColouredVertex> vertices = RegionFillTriangles(m_Points, m_Colour);
    // The capacity is a multiple of three, so the cut drops whole triangles.
    vertices.resize(std::min<size_t>(vertices.size(), kFillCapacity));
    FillBuffer(m_Fill, kFillCapacity, vertices);
    m_FillTriangles = vertices.size() / 3;
}

void CGameRegion::UpdateLabel()
{
    if (m_Label)
    {
        m_Label->SetText(m_Name, kLabelBoxWidth, 0.0f, kLabelScale, Corvath::kAlignCentre,
                         Corvath::kBlockCentred, 0, 0, false);
    }
}

void CGameRegion::Draw(Corvath::IGraphics& graphics, const bool showLabel, const float viewerZ) const
{
    graphics.SetVertexType(m_VertexType.Get());
    if (m_Fill && m_FillTriangles > 0)
    {
        graphics.SetStreamSource(0, m_Fill.Get());
        graphics.DrawPrimitives(kTriangleList, 0, static_cast<int32_t>(m_FillTriangles));
    }
    if (m_Outline && m_OutlineLines > 0)
    {
        graphics.SetStreamSource(0, m_Outline.Get());
        graphics.DrawPrimitives(kLineList, 0, static_cast<int32_t>(m_OutlineLines));
        if (m_Handles)
        {
            graphics.SetStreamSource(0, m_Handles.Get());
            // Four sides for each point's square and four for each midpoint's: 5 points give 40
            // lines.
            graphics.DrawPrimitives(kLineList, 0, static_cast<int32_t>(8 * m_OutlineLines));
        }
    }
    if (!showLabel || !m_Label)
    {
        return;
    }
    const Corvath::Vector3 centre = GetCentre();
    // Grows with the distance in z to offset perspective: 40 units away gives 0.025 * 40 = 1.
    // Below one unit it stays at 0.025.
    const float scale = kLabelDrawScale * std::max(1.0f, centre.z - viewerZ);
    platform::gpu::Matrix scaling = platform::gpu::Matrix::Identity();
    scaling.At(0, 0) = scale;
    scaling.At(1, 1) = scale;
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(centre.x, centre.y, centre.z);
    graphics.MultiplyWorldMatrix(scaling);
    graphics.DrawRenderable(*m_Label);
    graphics.PopWorldMatrix();
}

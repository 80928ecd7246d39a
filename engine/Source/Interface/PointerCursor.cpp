/*
 * Draws an arrow as a filled triangle strip with a line strip around it. Draw makes any missing
 * graphics objects, rewrites both vertex buffers in the current colours, steps the colour, then
 * draws body and outline under a world matrix moved to the stored position. The vertex type and
 * the buffers are counted references, held from the first successful creation until the
 * destructor.
 */
#include "PointerCursor.h"

#include "CursorColour.h"

#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <array>

namespace Corvath
{

namespace
{
// The fields must keep the order of PositionColorLayout; the assertion below checks the size only.
struct SCursorVertex
{
    float x;
    float y;
    float z;
    uint32_t colour;
};
static_assert(sizeof(SCursorVertex) == kPositionColorVertexSize);

struct SArrowPoint
{
    float x;
    float y;
};
// Relative to the tip, in root units.
constexpr SArrowPoint kTip{0.0f, 0.0f};
constexpr SArrowPoint kTail{0.0f, -1.0f};
// Tail and wing both lie at distance 1 from the tip, the wing at 45 degrees (0.707 squared twice
// is about 1). The notch lies inside the line between them, which makes the arrow's back edge
// concave.
constexpr SArrowPoint kNotch{0.293f, -0.707f};
constexpr SArrowPoint kWing{0.707f, -0.707f};

// As a strip, the four points give two triangles: tail, tip, notch and tip, notch, wing.
constexpr std::array<SArrowPoint, 4> kBodyStrip{kTail, kTip, kNotch, kWing};
// The tip is repeated at the end to close the outline, so five points give four lines.
constexpr std::array<SArrowPoint, 5> kOutlineStrip{kTip, kTail, kNotch, kWing, kTip};

template <size_t Count>
void Fill(IVertexBuffer& buffer, const std::array<SArrowPoint, Count>& points, const uint32_t colour)
{
    auto* const vertices = static_cast<SCursorVertex*>(buffer.Lock());
    // Unlock below pairs only with a lock that succeeded.
    if (vertices == nullptr)
    {
        return;
    }
    std::transform(points.begin(), points.end(), vertices,
                   [colour](const SArrowPoint& point) {
                       return SCursorVertex{point.x, point.y, 0.0f, colour};
                   });
    buffer.Unlock();
}

// Takes the pointer by reference so that the caller's own copy becomes null after the release.
template <typename Counted> void ReleaseAndClear(Counted*& counted)
{
    if (counted != nullptr)
    {
        counted->Release();
        counted = nullptr;
    }
}
} // namespace

CPointerCursor::CPointerCursor()
{
    m_Material.m_AlphaBlending = true;
    // Without depth testing or writing, draw order alone decides what is on top, so the outline is
    // drawn after the body.
    m_Material.m_DepthTest = false;
    m_Material.m_DepthWrite = false;
    m_Material.m_CullMode = 1;
}

CPointerCursor::~CPointerCursor()
{
    ReleaseAndClear(m_Outline);
    ReleaseAndClear(m_Body);
    ReleaseAndClear(m_VertexType);
}

void CPointerCursor::SetPosition(const float x, const float y)
{
    m_X = x;
    m_Y = y;
}

bool CPointerCursor::MakeBuffers(IGraphics& graphics)
{
    // Each object is made only when missing, so one that failed is tried again at the next draw
    // while the others are kept.
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetVertexType(PositionColorLayout());
    }
    if (m_Body == nullptr)
    {
        m_Body =
            graphics.CreateVertexBuffer(static_cast<int32_t>(kBodyStrip.size()), kPositionColorVertexSize);
    }
    if (m_Outline == nullptr)
    {
        m_Outline =
            graphics.CreateVertexBuffer(static_cast<int32_t>(kOutlineStrip.size()), kPositionColorVertexSize);
    }
    return m_VertexType != nullptr && m_Body != nullptr && m_Outline != nullptr;
}

void CPointerCursor::FillBuffers(const CCursorColour& colour)
{
    Fill(*m_Body, kBodyStrip, colour.BodyColour());
    Fill(*m_Outline, kOutlineStrip, colour.OutlineColour());
}

void CPointerCursor::Draw(IGraphics& graphics, CCursorColour& colour)
{
    if (!MakeBuffers(graphics))
    {
        return;
    }
    // Filled on each draw because the colour may have changed since the last one, and before Step
    // so that this draw shows the state it began with.
    FillBuffers(colour);
    colour.Step();
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(m_X, m_Y, 0.0f);
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType);
    graphics.SetStreamSource(0, m_Body);
    // The last argument counts primitives, not vertices: two triangles here, four lines below.
    graphics.DrawPrimitives(static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip), 0, 2);
    graphics.SetStreamSource(0, m_Outline);
    graphics.DrawPrimitives(static_cast<int32_t>(platform::gpu::PrimitiveType::LineStrip), 0, 4);
    graphics.PopWorldMatrix();
}

} // namespace Corvath

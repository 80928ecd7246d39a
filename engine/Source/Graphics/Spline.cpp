/*
 * Turns control points into a flat ribbon drawn as one triangle strip. SetControlPoints makes sure
 * a vertex buffer exists, hands the points to m_Curve, which supplies the samples, and has
 * WriteRibbon place two vertices at each sample, one on either side of the curve. The primitive
 * count is taken from the same samples, so clearing them also leaves nothing to draw.
 */
#include "Graphics/Spline.h"

#include "Graphics/Graphics.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvath
{

namespace
{
constexpr int32_t kVerticesPerSample = 2;
constexpr float kLastSample = static_cast<float>(CSpline::kSampleCount - 1);

// The unit normal to the left of a direction; a direction too short to mean anything is kept as it is.
SSplinePoint NormalOf(const SSplinePoint& direction)
{
    const SSplinePoint normal{-direction.m_Y, direction.m_X};
    const float squaredLength = normal.m_X * normal.m_X + normal.m_Y * normal.m_Y;
    // Avoids dividing by zero or nearly zero. The limit is on the squared length, so it applies to
    // directions up to about 0.001 long; the ribbon narrows at such a sample.
    if (squaredLength <= 0.000001f)
    {
        return normal;
    }
    const float length = std::sqrt(squaredLength);
    return {normal.m_X / length, normal.m_Y / length};
}
} // namespace

CSpline::CSpline(IGraphics& graphics) : m_Graphics(graphics)
{
}

CSpline::~CSpline() = default;

// Asking for 0 samples succeeds and leaves an existing buffer alone. Any other request first gives
// up the old buffer and samples, even if the new size is then refused.
bool CSpline::Reserve(const int32_t samples)
{
    if (samples == 0)
    {
        return true;
    }
    if (m_VertexBuffer)
    {
        ReleaseAll();
    }
    // Keeps the vertex count below from overflowing: the largest accepted value is 2147483647 / 2
    // = 1073741823 samples.
    if (samples < 0 || samples > std::numeric_limits<int32_t>::max() / kVerticesPerSample)
    {
        return false;
    }
    if (!m_VertexType)
    {
        m_VertexType =
            CountedPtr<IVertexType>::Adopt(m_Graphics.GetVertexType(PositionColorThreeTexCoordsLayout()));
    }
    m_VertexBuffer = CountedPtr<IVertexBuffer>::Adopt(
        m_Graphics.CreateVertexBuffer(kVerticesPerSample * samples, kPositionColorThreeTexCoordsVertexSize));
    // Capacity counts samples, not vertices. It is 0 after a failed creation, so the next
    // SetControlPoints tries to reserve again.
    m_Capacity = m_VertexBuffer ? samples : 0;
    return static_cast<bool>(m_VertexBuffer);
}

void CSpline::ReleaseAll()
{
    m_Capacity = 0;
    m_Curve.ClearSamples();
    m_HalfWidth = 0.0f;
    m_VertexBuffer.Reset();
    m_VertexType.Reset();
}

bool CSpline::SetControlPoints(const std::span<const SSplinePoint> points, const float halfWidth,
                               const bool swapCoordinates, const bool signedRange,
                               const float extraCoordinate)
{
    if (m_Capacity < kSampleCount)
    {
        ReleaseAll();
        if (!Reserve(kSampleCount))
        {
            return false;
        }
    }
    // Points the curve rejects end the call here, before the ribbon settings change and before the
    // vertices are rewritten.
    if (!m_Curve.SetControlPoints(points))
    {
        return false;
    }
    m_HalfWidth = halfWidth;
    m_SwapCoordinates = swapCoordinates;
    m_SignedRange = signedRange;
    m_ExtraCoordinate = extraCoordinate;
    // The coordinate across the ribbon runs from -1 to 1 whatever the half width is.
    m_NearEdge = -1.0f;
    m_FarEdge = 1.0f;
    return WriteRibbon();
}

bool CSpline::WriteRibbon()
{
    auto* const vertices = static_cast<SSplineVertex*>(m_VertexBuffer->Lock());
    if (vertices == nullptr)
    {
        return false;
    }
    const std::vector<SSplinePoint>& samples = m_Curve.GetSamples();
    for (size_t index = 0; index < samples.size(); ++index)
    {
        const SSplinePoint& sample = samples[index];
        // Each sample takes the direction to the next one. The last has no next and reuses the
        // segment before it: of three samples, 0 uses 0 to 1, while 1 and 2 both use 1 to 2.
        const SSplinePoint& from = index + 1 < samples.size() ? sample : samples[index - 1];
        const SSplinePoint& to = index + 1 < samples.size() ? samples[index + 1] : sample;
        const SSplinePoint normal = NormalOf({to.m_X - from.m_X, to.m_Y - from.m_Y});
        const float along = static_cast<float>(index) / kLastSample;
        // The signed range maps 0, 0.5 and 1 along the curve to -1, 0 and 1.
        const float t = m_SignedRange ? 2.0f * along - 1.0f : along;
        // For direction (1, 0) the normal is (0, 1), so a sample at (5, 5) with half width 2 gives
        // vertices at (5, 3) and (5, 7).
        const float offsetX = m_HalfWidth * normal.m_X;
        const float offsetY = m_HalfWidth * normal.m_Y;
        SSplineVertex nearVertex{sample.m_X - offsetX, sample.m_Y - offsetY, 0.0f, m_Colour};
        SSplineVertex farVertex{sample.m_X + offsetX, sample.m_Y + offsetY, 0.0f, m_Colour};
        nearVertex.m_U0 = m_SwapCoordinates ? t : m_NearEdge;
        nearVertex.m_V0 = m_SwapCoordinates ? m_NearEdge : t;
        farVertex.m_U0 = m_SwapCoordinates ? t : m_FarEdge;
        farVertex.m_V0 = m_SwapCoordinates ? m_FarEdge : t;
        nearVertex.m_U1 = m_ExtraCoordinate;
        farVertex.m_U1 = m_ExtraCoordinate;
        // Near and far vertices must alternate, because the strip builds its triangles from
        // consecutive vertices.
        vertices[kVerticesPerSample * index] = nearVertex;
        vertices[kVerticesPerSample * index + 1] = farVertex;
    }
    m_VertexBuffer->Unlock();
    return true;
}

int32_t CSpline::GetPartPrimitiveType(int32_t /*part*/) const
{
    return static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip);
}

// Two triangles between each pair of neighbouring samples.
int32_t CSpline::GetPartPrimitiveCount(int32_t /*part*/) const
{
    const auto samples = static_cast<int32_t>(m_Curve.GetSamples().size());
    // A strip of n vertices holds n - 2 triangles: 10 samples give 20 vertices and 18 triangles.
    // Fewer than two samples would make the formula zero or negative, hence the explicit 0.
    return samples >= 2 ? 2 * samples - 2 : 0;
}

} // namespace Corvath

/*
 * Turns a list of outline points into a convex polygon with area, mass and inertia, and carries
 * its corners into world space as its body moves. Create finds the centroid, makes it the origin
 * of the vertices and hands it to the constructor as the offset from the body. ComputeArea has to
 * run before the base class's ComputeMass, which reads the area and asks back through
 * InertiaOfMass. In a world update UpdateGeometry comes before UpdateBounds, since the bounds are
 * read off the world vertices.
 */
#include "Physics/PolygonShape.h"

#include "EdgeNormals.h"
#include "Physics/Body.h"
#include "Physics/PlaneRotation.h"
#include "Physics/VectorOperators.h"
#include "ShapeOutline.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{

constexpr uint32_t kOutlineColour = 0xFFFFFFFF;

// Twice the signed area of the triangle (origin, a, b), positive for a clockwise turn when y points up.
float EdgeWeight(const Vector3& a, const Vector3& b)
{
    return a.y * b.x - a.x * b.y;
}

float AreaOf(const std::vector<Vector3>& vertices)
{
    float twiceArea = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        twiceArea += EdgeWeight(vertices[i], vertices[(i + 1) % vertices.size()]);
    }
    return std::fabs(twiceArea) / 2.0f;
}

// The true centroid for clockwise vertices.
Vector3 CentroidOf(const std::vector<Vector3>& vertices, float area)
{
    Vector3 centroid;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const Vector3& a = vertices[i];
        const Vector3& b = vertices[(i + 1) % vertices.size()];
        // The weights are signed but the area is not, so their signs agree only in clockwise
        // order. The square (0,0), (0,2), (2,2), (2,0) has weights 0, 4, 4, 0 and area 4, which
        // gives x = (2 * 4 + 4 * 4) / 24 = 1.
        const float weight = EdgeWeight(a, b);
        centroid.x += (a.x + b.x) * weight;
        centroid.y += (a.y + b.y) * weight;
    }
    centroid.x /= 6.0f * area;
    centroid.y /= 6.0f * area;
    return centroid;
}

} // namespace

CPolygonShape* CPolygonShape::Create(const SPolygonShapeDesc& desc)
{
    std::vector<Vector3> vertices;
    vertices.reserve(desc.m_Vertices.size());
    for (const SPolygonShapeDesc::Point& point : desc.m_Vertices)
    {
        vertices.push_back({point.x, point.y, 0.0f});
    }
    const float area = AreaOf(vertices);
    // Tested before CentroidOf, which divides by the area.
    if (vertices.size() < 3 || area == 0.0f)
    {
        return nullptr;
    }
    const Vector3 centroid = CentroidOf(vertices, area);
    for (Vector3& vertex : vertices)
    {
        vertex -= centroid;
    }
    return new CPolygonShape(desc, std::move(vertices), centroid);
}

CPolygonShape::CPolygonShape(const SPolygonShapeDesc& desc, std::vector<Vector3> centredVertices,
                             const Vector3& centroid)
    : IShape(kPolygonShape, desc), m_LocalVertices(std::move(centredVertices)),
      m_WorldVertices(m_LocalVertices), m_WorldNormals(m_LocalVertices.size())
{
    ComputeEdgeNormals(m_WorldVertices.data(), GetVertexCount(), m_WorldNormals.data());
    // Replaces the offset and angle that the base constructor took from the description.
    m_LocalOffset = centroid;
    m_LocalAngle = 0.0f;
    ComputeArea();
    ComputeMass();
}

// The copy takes the geometry along, but the base copy constructor gives it a new serial and
// leaves the body out.
IShape* CPolygonShape::Clone() const
{
    return new CPolygonShape(*this);
}

void CPolygonShape::ComputeArea()
{
    m_Area = AreaOf(m_LocalVertices);
    float weightedSum = 0.0f;
    float weightSum = 0.0f;
    for (size_t i = 0; i < m_LocalVertices.size(); ++i)
    {
        const Vector3& a = m_LocalVertices[i];
        const Vector3& b = m_LocalVertices[(i + 1) % m_LocalVertices.size()];
        const float weight = std::fabs(EdgeWeight(a, b));
        weightedSum += weight * (Dot(a, a) + Dot(a, b) + Dot(b, b));
        weightSum += weight;
    }
    // A square of side 2 has four weights of 2 and dot product sums of 4: 32 / 8 / 6 = 2/3, the
    // same as (w * w + h * h) / 12 for a box.
    m_InertiaPerMass = weightSum == 0.0f ? 0.0f : weightedSum / weightSum / 6.0f;
}

float CPolygonShape::InertiaOfMass(float mass) const
{
    return mass * m_InertiaPerMass;
}

void CPolygonShape::Scale(float factor)
{
    for (Vector3& vertex : m_LocalVertices)
    {
        vertex = vertex * factor;
    }
    // The offset grows too, so the shape scales about the body's origin. At an unchanged density a
    // factor of 2 gives 4 times the mass and 16 times the inertia. The world vertices keep their
    // old size until the next UpdateGeometry.
    m_LocalOffset = m_LocalOffset * factor;
    ComputeArea();
    ComputeMass();
}

void CPolygonShape::UpdateGeometry(const PlaneRotation& turn)
{
    const Vector3& position = m_Body->GetPosition();
    for (size_t i = 0; i < m_LocalVertices.size(); ++i)
    {
        // The offset is added before the turn, so the centroid circles the body's position as the
        // body rotates.
        m_WorldVertices[i] = turn.Apply(m_LocalVertices[i] + m_LocalOffset) + position;
    }
    ComputeEdgeNormals(m_WorldVertices.data(), GetVertexCount(), m_WorldNormals.data());
}

void CPolygonShape::UpdateBounds(const PlaneRotation&)
{
    // Reading the front vertex relies on Create having refused lists of fewer than three points.
    m_BoundsMin = m_WorldVertices.front();
    m_BoundsMax = m_WorldVertices.front();
    for (const Vector3& vertex : m_WorldVertices)
    {
        m_BoundsMin.x = std::min(m_BoundsMin.x, vertex.x);
        m_BoundsMin.y = std::min(m_BoundsMin.y, vertex.y);
        m_BoundsMax.x = std::max(m_BoundsMax.x, vertex.x);
        m_BoundsMax.y = std::max(m_BoundsMax.y, vertex.y);
    }
}

// Null past the end; otherwise the vertex as the last UpdateGeometry left it.
const Vector3* CPolygonShape::GetWorldVertex(uint32_t index) const
{
    return index < m_WorldVertices.size() ? &m_WorldVertices[index] : nullptr;
}

const Vector3* CPolygonShape::GetWorldEdgeNormal(uint32_t index) const
{
    return index < m_WorldNormals.size() ? &m_WorldNormals[index] : nullptr;
}

const Vector3* CPolygonShape::GetLocalVertex(uint32_t index) const
{
    return index < m_LocalVertices.size() ? &m_LocalVertices[index] : nullptr;
}

void CPolygonShape::Draw(IGraphics& graphics)
{
    const uint32_t vertexCount = GetVertexCount();
    if (!m_Outline.IsMade())
    {
        if (!m_Outline.Make(graphics, vertexCount + 1))
        {
            return;
        }
        std::vector<DebugVertex> outline;
        // One point more than there are vertices: the index wraps to vertex 0, which closes the
        // line strip.
        for (uint32_t i = 0; i <= vertexCount; ++i)
        {
            const Vector3& vertex = m_LocalVertices[i % vertexCount];
            outline.push_back({vertex.x, vertex.y, vertex.z, kOutlineColour});
        }
        m_Outline.Fill(outline);
    }
    DrawShapeOutline(graphics, *this, m_Outline, nullptr, vertexCount);
}

} // namespace Corvath

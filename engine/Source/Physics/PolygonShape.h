#pragma once

#include "Physics/Shape.h"

#include <vector>

namespace Corvath
{

// A convex polygon, clockwise when y points up. Its vertices are kept about the centroid, which is the
// shape's offset; its local angle is always 0.
class CPolygonShape final : public IShape
{
public:
    // Null for fewer than three points or no area: such a polygon has no centroid.
    static CPolygonShape* Create(const SPolygonShapeDesc& desc);

    IShape* Clone() const override;
    // The vertices grow about the centroid, which is not computed again.
    void Scale(float factor) override;
    void UpdateBounds(const PlaneRotation& bodyTurn) override;
    void UpdateGeometry(const PlaneRotation& bodyTurn) override;
    uint32_t GetVertexCount() const override { return static_cast<uint32_t>(m_LocalVertices.size()); }
    const Vector3* GetWorldVertex(uint32_t index) const override;
    const Vector3* GetWorldEdgeNormal(uint32_t index) const override;
    // A vertex about the centroid.
    const Vector3* GetLocalVertex(uint32_t index) const override;
    void Draw(IGraphics& graphics) override;

private:
    CPolygonShape(const SPolygonShapeDesc& desc, std::vector<Vector3> centredVertices,
                  const Vector3& centroid);
    CPolygonShape(const CPolygonShape&) = default;

    float InertiaOfMass(float mass) const override;
    // Area and the inertia per unit mass, from the vertices about the centroid.
    void ComputeArea();

    std::vector<Vector3> m_LocalVertices;
    std::vector<Vector3> m_WorldVertices;
    std::vector<Vector3> m_WorldNormals;
    float m_InertiaPerMass = 0.0f;
};

} // namespace Corvath

#pragma once

#include "Physics/Shape.h"

namespace Corvath
{

class CCircleShape final : public IShape
{
public:
    // Null when the radius is negative; a radius of 0 makes a point without area or mass.
    static CCircleShape* Create(const SCircleShapeDesc& desc);

    IShape* Clone() const override;
    void Scale(float factor) override;
    void UpdateBounds(const PlaneRotation& bodyTurn) override;
    void UpdateGeometry(const PlaneRotation&) override {}
    uint32_t GetVertexCount() const override { return 0; }
    const Vector3* GetWorldVertex(uint32_t) const override { return nullptr; }
    const Vector3* GetWorldEdgeNormal(uint32_t) const override { return nullptr; }
    const Vector3* GetLocalVertex(uint32_t) const override { return nullptr; }
    // A unit circle of 16 segments scaled by the radius, with a radius line to the centre.
    void Draw(IGraphics& graphics) override;

    float GetRadius() const { return m_Radius; }

private:
    explicit CCircleShape(const SCircleShapeDesc& desc);
    CCircleShape(const CCircleShape&) = default;

    float InertiaOfMass(float mass) const override;
    void ComputeArea();

    float m_Radius;
};

} // namespace Corvath

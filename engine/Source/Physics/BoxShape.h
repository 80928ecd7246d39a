#pragma once

#include "Physics/Shape.h"

#include <array>

namespace Corvath
{

// A rectangle of full width and height, turned by its local angle about its offset. The collision code sees
// it as a polygon of four corners.
class CBoxShape final : public IShape
{
public:
    static CBoxShape* Create(const SBoxShapeDesc& desc);

    IShape* Clone() const override;
    void Scale(float factor) override;
    void UpdateBounds(const PlaneRotation& bodyTurn) override;
    void UpdateGeometry(const PlaneRotation& bodyTurn) override;
    uint32_t GetVertexCount() const override { return kCornerCount; }
    const Vector3* GetWorldVertex(uint32_t index) const override;
    const Vector3* GetWorldEdgeNormal(uint32_t index) const override;
    // A corner in the body frame.
    const Vector3* GetLocalVertex(uint32_t index) const override;
    void Draw(IGraphics& graphics) override;

    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }

private:
    static constexpr uint32_t kCornerCount = 4;

    explicit CBoxShape(const SBoxShapeDesc& desc);
    CBoxShape(const CBoxShape&) = default;

    float InertiaOfMass(float mass) const override;
    void ComputeArea() { m_Area = m_Width * m_Height; }
    void BuildLocalCorners();

    float m_Width;
    float m_Height;
    std::array<Vector3, kCornerCount> m_LocalCorners;
    std::array<Vector3, kCornerCount> m_WorldCorners;
    std::array<Vector3, kCornerCount> m_WorldNormals;
};

} // namespace Corvath

/*
 * Handles a circle through its radius alone, which gives area, inertia, bounds and drawn size.
 * Construction and Scale both renew the area and then the mass. The bounds ignore the rotation,
 * and the outline is a unit circle filled on the first draw, so a new radius only changes the
 * matrix.
 */
#include "Physics/CircleShape.h"

#include "DebugMatrices.h"
#include "Physics/VectorOperators.h"
#include "ShapeOutline.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Corvath
{

namespace
{

constexpr uint32_t kOutlineColour = 0xFFFFFFFF;
constexpr uint32_t kRimSegments = 16;

} // namespace

CCircleShape* CCircleShape::Create(const SCircleShapeDesc& desc)
{
    if (desc.m_Radius < 0.0f)
    {
        return nullptr;
    }
    return new CCircleShape(desc);
}

CCircleShape::CCircleShape(const SCircleShapeDesc& desc) : IShape(kCircleShape, desc), m_Radius(desc.m_Radius)
{
    ComputeArea();
    ComputeMass();
}

IShape* CCircleShape::Clone() const
{
    return new CCircleShape(*this);
}

void CCircleShape::ComputeArea()
{
    m_Area = std::numbers::pi_v<float> * m_Radius * m_Radius;
}

float CCircleShape::InertiaOfMass(float mass) const
{
    // A solid disc about its own centre: mass 2 and radius 3 give 2 * 9 / 2 = 9.
    return mass * (m_Radius * m_Radius) / 2.0f;
}

void CCircleShape::Scale(float factor)
{
    m_Radius *= factor;
    m_LocalOffset = m_LocalOffset * factor;
    ComputeArea();
    ComputeMass();
}

void CCircleShape::UpdateBounds(const PlaneRotation&)
{
    SetBoundsAround(m_Radius, m_Radius);
}

void CCircleShape::Draw(IGraphics& graphics)
{
    if (!m_Outline.IsMade())
    {
        if (!m_Outline.Make(graphics, kRimSegments + 2))
        {
            return;
        }
        std::array<DebugVertex, kRimSegments + 2> outline;
        // The loop includes k = 16, which repeats the starting point to close the rim. With the
        // centre that makes 18 vertices, joined by 17 lines.
        for (uint32_t k = 0; k <= kRimSegments; ++k)
        {
            // Sixteen steps of pi / 8 make a full turn; the 8 is half of kRimSegments and has to
            // change with it.
            const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 8.0f;
            outline[k] = {std::cos(angle), std::sin(angle), 0.0f, kOutlineColour};
        }
        outline[kRimSegments + 1] = {0.0f, 0.0f, 0.0f, kOutlineColour};
        m_Outline.Fill(outline);
    }
    const platform::gpu::Matrix size = ScaleMatrix(m_Radius, m_Radius, m_Radius);
    DrawShapeOutline(graphics, *this, m_Outline, &size, kRimSegments + 1);
}

} // namespace Corvath

/*
 * Keeps a box as four corners in the body frame and derives its world corners and edge normals
 * from them. Construction and Scale work out area, mass and local corners; UpdateGeometry then
 * places the corners in the world, while UpdateBounds gets its extents from width, height and
 * angle without reading any corner. Scale leaves the world data as it was, so both updates have to
 * follow it before world corners, normals and bounds fit the new size.
 */
#include "Physics/BoxShape.h"

#include "DebugMatrices.h"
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

// A unit square drawn from the middle of its right side round to it again, then a line to the centre.
constexpr std::array<DebugVertex, 7> kUnitOutline = {{{0.5f, 0.0f, 0.0f, kOutlineColour},
                                                      {0.5f, 0.5f, 0.0f, kOutlineColour},
                                                      {-0.5f, 0.5f, 0.0f, kOutlineColour},
                                                      {-0.5f, -0.5f, 0.0f, kOutlineColour},
                                                      {0.5f, -0.5f, 0.0f, kOutlineColour},
                                                      {0.5f, 0.0f, 0.0f, kOutlineColour},
                                                      {0.0f, 0.0f, 0.0f, kOutlineColour}}};

} // namespace

CBoxShape* CBoxShape::Create(const SBoxShapeDesc& desc)
{
    return new CBoxShape(desc);
}

CBoxShape::CBoxShape(const SBoxShapeDesc& desc)
    : IShape(kBoxShape, desc), m_Width(desc.m_Width), m_Height(desc.m_Height)
{
    // By now the width and height are set and virtual calls reach this class's InertiaOfMass;
    // neither holds while the IShape constructor runs.
    ComputeArea();
    ComputeMass();
    BuildLocalCorners();
    // Until UpdateGeometry runs, the world data is that of a body at the origin with angle 0.
    m_WorldCorners = m_LocalCorners;
    ComputeEdgeNormals(m_WorldCorners.data(), kCornerCount, m_WorldNormals.data());
}

IShape* CBoxShape::Clone() const
{
    return new CBoxShape(*this);
}

float CBoxShape::InertiaOfMass(float mass) const
{
    // The factor is 1/12, for a solid rectangle about its own centre: width 2, height 4 and mass 3
    // give (4 + 16) * 3 / 12 = 5. The local offset plays no part here.
    return (m_Width * m_Width + m_Height * m_Height) * mass * 0.083333336f;
}

void CBoxShape::BuildLocalCorners()
{
    const float halfWidth = m_Width / 2.0f;
    const float halfHeight = m_Height / 2.0f;
    const PlaneRotation turn(m_LocalAngle);
    // The corners run clockwise with y up. ClosestBoundaryPoint depends on this order for normals
    // that point outward.
    m_LocalCorners = {Vector3{halfWidth, halfHeight, 0.0f}, Vector3{halfWidth, -halfHeight, 0.0f},
                      Vector3{-halfWidth, -halfHeight, 0.0f}, Vector3{-halfWidth, halfHeight, 0.0f}};
    for (Vector3& corner : m_LocalCorners)
    {
        // Turned about the box's own centre first and moved afterwards; the other order would
        // swing the offset round the body's origin too.
        corner = turn.Apply(corner) + m_LocalOffset;
    }
}

void CBoxShape::Scale(float factor)
{
    m_Width *= factor;
    m_Height *= factor;
    // Scaling the offset as well keeps the arrangement of a body's shapes when all are scaled
    // alike.
    m_LocalOffset = m_LocalOffset * factor;
    ComputeArea();
    ComputeMass();
    BuildLocalCorners();
}

void CBoxShape::UpdateGeometry(const PlaneRotation& turn)
{
    const Vector3& position = m_Body->GetPosition();
    for (uint32_t i = 0; i < kCornerCount; ++i)
    {
        // The turn is the body's alone, since the local corners already contain the local angle.
        m_WorldCorners[i] = turn.Apply(m_LocalCorners[i]) + position;
    }
    ComputeEdgeNormals(m_WorldCorners.data(), kCornerCount, m_WorldNormals.data());
}

void CBoxShape::UpdateBounds(const PlaneRotation& bodyTurn)
{
    const float halfWidth = m_Width / 2.0f;
    const float halfHeight = m_Height / 2.0f;
    // Without a local angle the body's rotation serves as it is, which spares a sine and cosine.
    // Otherwise m_WorldAngle must be current before this call.
    const PlaneRotation worldTurn = m_LocalAngle == 0.0f ? bodyTurn : PlaneRotation(m_WorldAngle);
    const float c = worldTurn.Cos();
    const float s = worldTurn.Sin();
    // Two neighbouring corners are enough, as the other two mirror them through the centre. A box
    // of 4 by 2 turned by 90 degrees has c = 0 and s = 1, so extentX is 1 and extentY is 2.
    const float extentX =
        std::max(std::fabs(c * halfWidth - s * halfHeight), std::fabs(-c * halfWidth - s * halfHeight));
    const float extentY =
        std::max(std::fabs(s * halfWidth + c * halfHeight), std::fabs(-s * halfWidth + c * halfHeight));
    SetBoundsAround(extentX, extentY);
}

const Vector3* CBoxShape::GetWorldVertex(uint32_t index) const
{
    return index < kCornerCount ? &m_WorldCorners[index] : nullptr;
}

const Vector3* CBoxShape::GetWorldEdgeNormal(uint32_t index) const
{
    return index < kCornerCount ? &m_WorldNormals[index] : nullptr;
}

const Vector3* CBoxShape::GetLocalVertex(uint32_t index) const
{
    return index < kCornerCount ? &m_LocalCorners[index] : nullptr;
}

void CBoxShape::Draw(IGraphics& graphics)
{
    // The unit outline does not depend on the box's size, so it is filled once and stays valid
    // after Scale; the matrix below brings in width and height.
    if (!m_Outline.IsMade())
    {
        if (!m_Outline.Make(graphics, kUnitOutline.size()))
        {
            return;
        }
        m_Outline.Fill(kUnitOutline);
    }
    const platform::gpu::Matrix size = ScaleMatrix(m_Width, m_Height, 0.0f);
    DrawShapeOutline(graphics, *this, m_Outline, &size, kUnitOutline.size() - 1);
}

} // namespace Corvath

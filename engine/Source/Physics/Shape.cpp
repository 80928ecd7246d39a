/*
 * Holds what the shape kinds share: mass data, placement in the world, bounds and the wider reach
 * around them. A derived kind supplies its inertia, geometry and bounds through virtual methods,
 * which ComputeMass and UpdateWorld call at fixed points. Once the bounds are up to date,
 * KeepWithinReach decides whether the reach still covers them or must be renewed along with a
 * request for a new pair search.
 */
#include "Physics/Shape.h"

#include "Physics/Body.h"
#include "Physics/PlaneRotation.h"
#include "Physics/VectorOperators.h"

#include <array>
#include <atomic>

namespace Corvath
{

namespace
{

constexpr uint32_t kBoundsColour = 0xFF0000FF;
// How far the bounds may move before the broad phase places the shape again.
constexpr float kReachMargin = 0.1f;

// Counts atomically, so shapes made on different threads still get different serials; the first is
// 1.
uint64_t NextSerial()
{
    static std::atomic<uint64_t> made{0};
    return ++made;
}

} // namespace

IShape::IShape(int32_t shapeType, const SShapeDesc& desc)
    : m_ShapeType(shapeType), m_Serial(NextSerial()), m_Category(desc.m_Category), m_Mask(desc.m_Mask),
      m_Density(desc.m_Density), m_LocalOffset(desc.m_Offset), m_LocalAngle(desc.m_Angle),
      m_Restitution(desc.m_Restitution), m_Damping(desc.m_Damping), m_Friction(desc.m_Friction)
{
}

// Written out because a copy needs its own serial. The body, the reach and the outline buffers are
// not taken over from the other shape.
IShape::IShape(const IShape& other)
    : m_ShapeType(other.m_ShapeType), m_Serial(NextSerial()), m_Category(other.m_Category),
      m_Mask(other.m_Mask), m_BoundsMin(other.m_BoundsMin), m_BoundsMax(other.m_BoundsMax),
      m_Density(other.m_Density), m_Area(other.m_Area), m_Mass(other.m_Mass),
      m_InverseMass(other.m_InverseMass), m_Inertia(other.m_Inertia),
      m_InverseInertia(other.m_InverseInertia), m_WorldPosition(other.m_WorldPosition),
      m_WorldAngle(other.m_WorldAngle), m_LocalOffset(other.m_LocalOffset), m_LocalAngle(other.m_LocalAngle),
      m_Restitution(other.m_Restitution), m_Damping(other.m_Damping), m_Friction(other.m_Friction)
{
}

void IShape::SetDensity(float density)
{
    m_Density = density;
    ComputeMass();
}

void IShape::SetMass(float mass)
{
    // Without an area no density could give the mass, so the old values stay. With area 4, a mass
    // of 10 sets the density to 2.5.
    if (m_Area == 0.0f)
    {
        return;
    }
    SetDensity(mass / m_Area);
}

void IShape::ComputeMass()
{
    m_Mass = m_Area * m_Density;
    // A zero mass or inertia gets an inverse of 0 instead of a division by zero.
    m_InverseMass = m_Mass == 0.0f ? 0.0f : 1.0f / m_Mass;
    m_Inertia = InertiaOfMass(m_Mass);
    m_InverseInertia = m_Inertia == 0.0f ? 0.0f : 1.0f / m_Inertia;
}

void IShape::UpdateWorld()
{
    const float bodyAngle = m_Body->GetAngle();
    const PlaneRotation bodyTurn(bodyAngle);
    m_WorldPosition = m_Body->GetPosition() + bodyTurn.Apply(m_LocalOffset);
    m_WorldAngle = bodyAngle + m_LocalAngle;
    // The order matters: a polygon's bounds come from the vertices placed here, and
    // SetBoundsAround needs the world position set above.
    UpdateGeometry(bodyTurn);
    UpdateBounds(bodyTurn);
}

void IShape::SetBoundsAround(float extentX, float extentY)
{
    m_BoundsMin = {m_WorldPosition.x - extentX, m_WorldPosition.y - extentY, m_WorldPosition.z};
    m_BoundsMax = {m_WorldPosition.x + extentX, m_WorldPosition.y + extentY, m_WorldPosition.z};
}

void IShape::ResetReach()
{
    // Bounds from 2 to 4 in x get a reach from 1.9 to 4.1, so a shift of 0.05 needs no new search
    // while one of 0.15 does.
    m_ReachMin = {m_BoundsMin.x - kReachMargin, m_BoundsMin.y - kReachMargin, m_BoundsMin.z};
    m_ReachMax = {m_BoundsMax.x + kReachMargin, m_BoundsMax.y + kReachMargin, m_BoundsMax.z};
    AskForSearch();
}

// True when the bounds had left the reach and it was set anew.
bool IShape::KeepWithinReach()
{
    // Written so that bounds that are not numbers count as outside.
    if (m_BoundsMin.x >= m_ReachMin.x && m_BoundsMin.y >= m_ReachMin.y && m_BoundsMax.x <= m_ReachMax.x &&
        m_BoundsMax.y <= m_ReachMax.y)
    {
        return false;
    }
    ResetReach();
    return true;
}

void IShape::DrawBounds(IGraphics& graphics)
{
    if (!m_BoundsOutline.Make(graphics, 5))
    {
        return;
    }
    const Vector3& low = m_BoundsMin;
    const Vector3& high = m_BoundsMax;
    // The corners are world coordinates already, so no matrix is pushed; the fifth repeats the
    // first to close the box with four segments.
    const std::array<DebugVertex, 5> corners = {{{low.x, low.y, low.z, kBoundsColour},
                                                 {low.x, high.y, low.z, kBoundsColour},
                                                 {high.x, high.y, low.z, kBoundsColour},
                                                 {high.x, low.y, low.z, kBoundsColour},
                                                 {low.x, low.y, low.z, kBoundsColour}}};
    m_BoundsOutline.Fill(corners);
    m_BoundsOutline.Draw(graphics, platform::gpu::PrimitiveType::LineStrip, 4);
}

} // namespace Corvath
